#!/usr/bin/env python3
"""Writes an AAF database of charts at real places in the periods where the
tz database gives a zone only its main city's history (the README's table
of periods): sound charts, stating the offset their place used then, and
charts with a fault injected into such a sound one. Each chart's surname
names its kind: Sound<Period>, or the fault (NoSummerTime, SummerTimeAdded,
WrongSign, HourOff, LocalMeanTime) and its period.

What a place used comes from Python's zoneinfo (the zone's own clock, and
Europe/Monaco's and Europe/Berlin's) and, for north Vietnam, from the
Asia/Hanoi history of tzdata's backzone, which zoneinfo does not carry. A
fault is injected only where its offset is none that the place used then.
Usage: make_period_zone_input.py FILE CHARTS_PER_PERIOD [ZONEINFO]"""

import random
import sys
import zoneinfo
from datetime import datetime, timedelta

# The city bench's record writer, so that both data sets are written alike.
from make_zone_input import DST_CODES, record

# (name, latitude, longitude, zone): all some way from the zone's main city.
US_LOCAL_OPTION = [
    ("Albany", 42.6526, -73.7562, "America/New_York"), ("Buffalo", 42.8864, -78.8784, "America/New_York"),
    ("Philadelphia", 39.9526, -75.1652, "America/New_York"), ("Boston", 42.3601, -71.0589, "America/New_York"),
    ("Baltimore", 39.2904, -76.6122, "America/New_York"), ("Milwaukee", 43.0389, -87.9065, "America/Chicago"),
    ("St. Louis", 38.6270, -90.1994, "America/Chicago"), ("Minneapolis", 44.9778, -93.2650, "America/Chicago"),
    ("San Francisco", 37.7749, -122.4194, "America/Los_Angeles"),
    ("Seattle", 47.6062, -122.3321, "America/Los_Angeles"), ("Portland", 45.5152, -122.6784, "America/Los_Angeles"),
]
CENTRAL_KEPT = [
    ("Atlanta", 33.7490, -84.3880, "America/New_York"), ("Columbus", 39.9612, -82.9988, "America/New_York"),
    ("Cincinnati", 39.1031, -84.5120, "America/New_York"), ("Knoxville", 35.9606, -83.9207, "America/New_York"),
    ("Chattanooga", 35.0456, -85.3097, "America/New_York"), ("Lexington", 38.0406, -84.5037, "America/New_York"),
    ("Macon", 32.8407, -83.6324, "America/New_York"), ("Bloomington", 39.1653, -86.5264, "America/Indiana/Indianapolis"),
    ("Fort Wayne", 41.0793, -85.1394, "America/Indiana/Indianapolis"),
    ("Muncie", 40.1934, -85.3864, "America/Indiana/Indianapolis"),
]
CHICAGO_1936 = [place for place in US_LOCAL_OPTION if place[3] == "America/Chicago"]
FREE_ZONE = [
    ("Lyon", 45.7640, 4.8357), ("Marseille", 43.2965, 5.3698), ("Toulouse", 43.6047, 1.4442),
    ("Clermont-Ferrand", 45.7772, 3.0870), ("Vichy", 46.1277, 3.4259), ("Limoges", 45.8336, 1.2611),
    ("Montpellier", 43.6108, 3.8767), ("Grenoble", 45.1885, 5.7245), ("Nice", 43.7102, 7.2620),
]
ALSACE_MOSELLE = [
    ("Strasbourg", 48.5734, 7.7521), ("Metz", 49.1193, 6.1757), ("Mulhouse", 47.7508, 7.3359),
    ("Colmar", 48.0794, 7.3585), ("Thionville", 49.3579, 6.1683), ("Haguenau", 48.8156, 7.7906),
]
NORTH_VIETNAM = [
    ("Hanoi", 21.0285, 105.8542), ("Haiphong", 20.8449, 106.6881), ("Nam Dinh", 20.4388, 106.1621),
    ("Thai Nguyen", 21.5672, 105.8252), ("Lang Son", 21.8537, 106.7615),
]
# backzone's Asia/Hanoi from 1906: local time from which each offset held.
HANOI = [(datetime(1906, 7, 1), 7 + 6.5 / 60), (datetime(1911, 5, 1), 7.0), (datetime(1942, 12, 31, 23), 8.0),
         (datetime(1945, 3, 14, 23), 9.0), (datetime(1945, 9, 2), 7.0), (datetime(1947, 4, 1), 8.0),
         (datetime(1954, 10, 1), 7.0)]

def clock(zone_name, moment):
    """The offset (hours east) and saving (minutes) of a zone's clock at a local time."""
    local = moment.replace(tzinfo=zoneinfo.ZoneInfo(zone_name))
    return local.utcoffset() / timedelta(hours=1), round(local.dst() / timedelta(minutes=1))


def stated(offset, saving):
    """The zone and daylight saving code a chart of that clock is written with."""
    if saving in DST_CODES:
        return offset - saving / 60, DST_CODES[saving]
    return offset, "0"


def moment_between(rng, first, last):
    span = int((last - first).total_seconds() // 60)
    moment = first + timedelta(minutes=rng.randrange(span))
    # Not within a day of a clock change, where the hour may be skipped or repeated.
    return moment.replace(hour=rng.randint(8, 20))


def hanoi_offset(moment):
    offset = None
    for start, hours in HANOI:
        if moment >= start:
            offset = hours
    return offset


def sound_chart(rng, period):
    """A sound chart of the period: place, moment, the offsets the place may
    state (hours east), and the chart's zone and code."""
    if period == "UsLocalOption":
        place = rng.choice(US_LOCAL_OPTION)
        while True:
            first, last = rng.choice([(datetime(1920, 1, 1), datetime(1941, 12, 31)),
                                      (datetime(1946, 1, 1), datetime(1966, 12, 31))])
            moment = moment_between(rng, first, last)
            moment = moment.replace(month=rng.randint(6, 8), day=min(moment.day, 28))
            offset, saving = clock(place[3], moment)
            if saving > 0:
                break
        standard = offset - saving / 60
        return place, moment, {offset, standard}, (standard, "0")
    if period == "ChicagoOnEasternTime":
        place = rng.choice(CHICAGO_1936)
        moment = moment_between(rng, datetime(1936, 3, 3), datetime(1936, 11, 13))
        offset, _ = clock(place[3], moment)
        return place, moment, {offset, -6.0}, (-6.0, "0")
    if period == "CentralTimeKept":
        place = rng.choice(CENTRAL_KEPT)
        moment = moment_between(rng, datetime(1920, 1, 1), datetime(1966, 12, 31))
        moment = moment.replace(month=rng.randint(1, 3), day=min(moment.day, 28))
        offset, saving = clock(place[3], moment)
        return place, moment, {offset, offset - saving / 60, -6.0}, (-6.0, "0")
    if period == "UnoccupiedFrance":
        name, latitude, longitude = rng.choice(FREE_ZONE)
        moment = moment_between(rng, datetime(1940, 6, 16), datetime(1942, 10, 31))
        offset, saving = clock("Europe/Monaco", moment)
        paris, _ = clock("Europe/Paris", moment)
        return (name, latitude, longitude, "Europe/Paris"), moment, {offset, paris}, stated(offset, saving)
    if period == "AlsaceMoselle":
        name, latitude, longitude = rng.choice(ALSACE_MOSELLE)
        moment = moment_between(rng, datetime(1900, 1, 2), datetime(1918, 11, 9))
        offset, saving = clock("Europe/Berlin", moment)
        paris, _ = clock("Europe/Paris", moment)
        return (name, latitude, longitude, "Europe/Paris"), moment, {offset, paris}, stated(offset, saving)
    name, latitude, longitude = rng.choice(NORTH_VIETNAM)
    moment = moment_between(rng, datetime(1906, 7, 2), datetime(1954, 9, 28))
    offset = hanoi_offset(moment)
    bangkok, _ = clock("Asia/Bangkok", moment)
    return (name, latitude, longitude, "Asia/Bangkok"), moment, {offset, bangkok}, (offset, "0")


def inject(rng, kind, used, east, dst):
    """The chart's zone and code with the fault, or None where the faulty
    offset is one the place used."""
    offset = east + {"0": 0, "h": 0.5, "1": 1, "2": 2}[dst]
    if kind == "NoSummerTime":
        if dst == "0":
            return None
        east, dst, offset = east, "0", east
    elif kind == "SummerTimeAdded":
        if dst != "0":
            return None
        dst, offset = "1", east + 1
    elif kind == "WrongSign":
        if abs(offset) < 0.5:
            return None
        east, dst, offset = -offset, "0", -offset
    elif kind == "HourOff":
        east += rng.choice([-1, 1])
        offset = east + {"0": 0, "h": 0.5, "1": 1, "2": 2}[dst]
    elif kind == "LocalMeanTime":
        return east, "L"
    if any(abs(offset - known) < 1 / 60 for known in used):
        return None
    return east, dst


PERIODS = ["UsLocalOption", "ChicagoOnEasternTime", "CentralTimeKept", "UnoccupiedFrance", "AlsaceMoselle",
           "NorthVietnam"]
FAULTS = ["NoSummerTime", "SummerTimeAdded", "WrongSign", "HourOff", "LocalMeanTime"]


def main():
    path, per_period = sys.argv[1], int(sys.argv[2])
    if len(sys.argv) > 3:
        zoneinfo.reset_tzpath([sys.argv[3]])
    rng = random.Random(1940)
    records = []
    number = 0
    for period in PERIODS:
        made = 0
        while made < per_period:
            place, moment, used, (east, dst) = sound_chart(rng, period)
            name, latitude, longitude, _ = place
            kind = "Sound" + period
            if rng.random() < 0.5:
                fault = rng.choice(FAULTS)
                faulty = inject(rng, fault, used, east, dst)
                if faulty is None:
                    continue
                kind, (east, dst) = fault + period, faulty
            number += 1
            made += 1
            records.append(record(kind, number, name, latitude, longitude, moment, east, dst))
    with open(path, "wb") as out:
        out.write("\r\n".join(records).encode("cp1250"))


if __name__ == "__main__":
    main()
