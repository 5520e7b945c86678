#!/usr/bin/env python3
"""Writes an AAF database of charts at real places whose zones hold known
faults, for measuring the zone check: each chart's surname names its kind
(Correct, NoSummerTime, WrongSign, HourOff, LocalMeanTime, Before1900,
AtSea). The right offsets come from Python's zoneinfo, reading the zone files
of ZONEINFO (a folder, default the system's).
Usage: make_zone_input.py FILE CHARTS [ZONEINFO]"""

import random
import sys
import zoneinfo
from datetime import datetime, timedelta

CITIES = [
    ("Budapest", 47.4979, 19.0402, "Europe/Budapest"), ("Warsaw", 52.2297, 21.0122, "Europe/Warsaw"),
    ("Prague", 50.0755, 14.4378, "Europe/Prague"), ("Vienna", 48.2082, 16.3738, "Europe/Vienna"),
    ("Berlin", 52.5200, 13.4050, "Europe/Berlin"), ("Paris", 48.8566, 2.3522, "Europe/Paris"),
    ("London", 51.5074, -0.1278, "Europe/London"), ("Madrid", 40.4168, -3.7038, "Europe/Madrid"),
    ("Rome", 41.9028, 12.4964, "Europe/Rome"), ("Moscow", 55.7558, 37.6173, "Europe/Moscow"),
    ("Istanbul", 41.0082, 28.9784, "Europe/Istanbul"), ("Athens", 37.9838, 23.7275, "Europe/Athens"),
    ("New York", 40.7128, -74.0060, "America/New_York"), ("Chicago", 41.8781, -87.6298, "America/Chicago"),
    ("Los Angeles", 34.0522, -118.2437, "America/Los_Angeles"),
    ("Mexico City", 19.4326, -99.1332, "America/Mexico_City"), ("Sao Paulo", -23.5505, -46.6333, "America/Sao_Paulo"),
    ("Buenos Aires", -34.6037, -58.3816, "America/Argentina/Buenos_Aires"),
    ("Sydney", -33.8688, 151.2093, "Australia/Sydney"), ("Tokyo", 35.6762, 139.6503, "Asia/Tokyo"),
    ("Kolkata", 22.5726, 88.3639, "Asia/Kolkata"), ("Shanghai", 31.2304, 121.4737, "Asia/Shanghai"),
    ("Johannesburg", -26.2041, 28.0473, "Africa/Johannesburg"), ("Cairo", 30.0444, 31.2357, "Africa/Cairo"),
    ("Toronto", 43.6532, -79.3832, "America/Toronto"), ("Oslo", 59.9139, 10.7522, "Europe/Oslo"),
    ("Stockholm", 59.3293, 18.0686, "Europe/Stockholm"), ("Helsinki", 60.1699, 24.9384, "Europe/Helsinki"),
    ("Dublin", 53.3498, -6.2603, "Europe/Dublin"), ("Lisbon", 38.7223, -9.1393, "Europe/Lisbon"),
]
SEAS = [(30.0, -40.0), (-20.0, -120.0), (-40.0, 80.0), (10.0, 160.0), (45.0, -35.0)]
DST_CODES = {0: "0", 30: "h", 60: "1", 120: "2"}


def angle(value, positive, negative):
    minutes = round(abs(value) * 60)
    return f"{minutes // 60:02}{positive if value >= 0 else negative}{minutes % 60:02}"


def zone_text(east_hours):
    minutes = round(abs(east_hours) * 60)
    return f"{minutes // 60}h{'e' if east_hours >= 0 else 'w'}{minutes % 60:02}"


def record(kind, number, place, latitude, longitude, moment, east_zone, dst):
    """east_zone: the standard zone in hours east; dst: the code's letter."""
    return (f"#A93:{kind},Chart {number},F,{moment:%d.%m.%Y}g,{moment:%H:%M},{place},-\r\n"
            f"#B93:*,{angle(latitude, 'N', 'S')},{angle(longitude, 'E', 'W')},{zone_text(east_zone)},{dst}\r\n")


def stated(zone, moment):
    """The standard zone (hours east) and daylight saving code of a right chart."""
    local = moment.replace(tzinfo=zone)
    offset = local.utcoffset() / timedelta(hours=1)
    saving = round(local.dst() / timedelta(minutes=1))
    if saving in DST_CODES:
        return offset - saving / 60, DST_CODES[saving]
    return offset, "0"


def main():
    path, charts = sys.argv[1], int(sys.argv[2])
    if len(sys.argv) > 3:
        zoneinfo.reset_tzpath([sys.argv[3]])
    rng = random.Random(1985)
    records = []
    for number in range(1, charts + 1):
        place, latitude, longitude, zone_name = rng.choice(CITIES)
        zone = zoneinfo.ZoneInfo(zone_name)
        moment = datetime(rng.randint(1900, 2020), rng.randint(1, 12), rng.randint(1, 28), rng.randint(0, 23),
                          rng.randint(0, 59))
        east, dst = stated(zone, moment)
        roll = rng.random()
        kind = "Correct"
        if roll < 0.10 and dst != "0":
            kind, dst = "NoSummerTime", "0"
        elif 0.10 <= roll < 0.15 and east != 0:
            kind, east = "WrongSign", -east
        elif 0.15 <= roll < 0.17:
            kind, east = "HourOff", east + rng.choice([-1, 1])
        elif 0.17 <= roll < 0.22 and moment.year >= 1950:
            kind, dst = "LocalMeanTime", "L"
        elif 0.22 <= roll < 0.27:
            kind = "Before1900"
            moment = moment.replace(year=rng.randint(1850, 1899))
            east, dst = stated(zone, moment)
        elif 0.27 <= roll < 0.30:
            kind = "AtSea"
            latitude, longitude = rng.choice(SEAS)
            place = "at sea"
            east, dst = round(longitude / 15), "0"
        records.append(record(kind, number, place, latitude, longitude, moment, east, dst))
    with open(path, "wb") as out:
        out.write("\r\n".join(records).encode("cp1250"))


if __name__ == "__main__":
    main()
