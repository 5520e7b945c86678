#!/usr/bin/env python3
"""Writes the sample files of samples/ (and, given a folder and --test-fixtures,
the Talmiron fixtures of the run tests): a few charts with Central European
names and places, in code page 1250."""

import struct
import sys
from pathlib import Path

SIGNATURE = b"TALMIRON v4.0 Horoscope File"


def talmiron_record(name, place, year, month, day, hour, minute, latitude, longitude,
                    zone_hours, zone_west, sex_code, time_kind=2, signature=SIGNATURE):
    """One 200-byte Talmiron chart record; latitude and longitude as
    (degrees, minutes, south/west flag)."""
    record = bytearray(200)
    record[0:28] = signature
    name_bytes = name.encode("cp1250")[:69]
    record[32:32 + len(name_bytes)] = name_bytes
    record[102], record[104], record[103] = longitude[0], longitude[1], longitude[2]
    record[113], record[115], record[114] = latitude[0], latitude[1], latitude[2]
    record[124] = time_kind
    record[125], record[126], record[127] = zone_hours, 0, zone_west
    record[128] = 1 if year > 1582 else 0
    record[129:131] = struct.pack("<h", year)
    record[131], record[132], record[133], record[134] = month, day, hour, minute
    place_bytes = place.encode("cp1250")[:30]
    record[143:143 + len(place_bytes)] = place_bytes
    record[174] = sex_code
    return bytes(record)


def aaf(records):
    """AAF text as the writer lays it out: CR LF line ends, an empty line
    between records, none after the last."""
    return "\r\n\r\n".join("\r\n".join(lines) for lines in records).encode("cp1250") + b"\r\n"


def qck_line(name, date, time, zone, longitude, latitude, place):
    line = f"{name:<23.23}{date}{time}    {zone}{longitude} {latitude} {place}"
    return f"{line:<101.101}\r\n".encode("cp1250")


def write_samples(folder):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "kovacs_janos.hor").write_bytes(talmiron_record(
        "Kovács János", "Győr, Hungary", 1975, 6, 20, 8, 15, (47, 41, 0), (17, 38, 0), 1, 0, 1))
    (folder / "nowak_lucja.hor").write_bytes(talmiron_record(
        "Nowak Łucja", "Łódź, Poland", 1988, 11, 2, 23, 40, (51, 46, 0), (19, 27, 0), 1, 0, 2))
    (folder / "dvorak_antonin.hor").write_bytes(talmiron_record(
        "Dvořák Antonín", "Nelahozeves, Czechia", 1841, 9, 8, 12, 0, (50, 16, 0), (14, 18, 0),
        1, 0, 1, time_kind=1))
    (folder / "klienci_krakow.aaf").write_bytes(aaf([
        ["#A93:Szymańska,Zofia,F,14.02.1962g,06:05,Kraków,Poland",
         "#B93:2437709.7118,50N03,19E56,1he00,0"],
        ["#A93:Horváth,Péter,M,30.07.1990g,21:45:30,Pécs,Hungary",
         "#B93:*,46N04,18E14,1he00,1",
         "#ZNA:born during a summer storm"],
        ["#A93:Černá,Božena,F,01.01.2000g,00:01,Brno,Czechia",
         "#B93:*,49N11,16E36,1he00,0"],
    ]))
    (folder / "ugyfelek.qck").write_bytes(
        qck_line("Tóth,Ildikó", "MAR 07, 1985", "02:30:00 PM", "-01:00", "019E03'00",
                 "47N30'00", "Szeged,Hungary")
        + qck_line("Novák,Tomáš", "NOV 23, 1970", "06:15:00 AM", "-01:00", "014E25'00",
                   "50N05'00", "Praha,Czechia"))


def write_test_fixtures(folder):
    fixtures = {
        "run_talmiron_a.hor": talmiron_record(
            "Kovács János", "Győr, Hungary", 1975, 6, 20, 8, 15, (47, 41, 0), (17, 38, 0), 1, 0, 1),
        "run_talmiron_b.hor": talmiron_record(
            "Nowak Łucja", "Łódź, Poland", 1988, 11, 2, 23, 40, (51, 46, 0), (19, 27, 0), 1, 0, 2),
        "run_talmiron_c.hor": talmiron_record(
            "Dvořák Antonín", "Nelahozeves, Czechia", 1841, 9, 8, 12, 0, (50, 16, 0), (14, 18, 0),
            1, 0, 1),
        "run_talmiron_bad.hor": talmiron_record(
            "Wrong Signature", "Nowhere", 1900, 1, 1, 0, 0, (0, 0, 0), (0, 0, 0), 0, 0, 1,
            signature=b"Talmiron v4.0 Horoscope File"),
    }
    fixtures["run_clients.aaf"] = aaf([
        ["#A93:Szymańska,Zofia,F,14.02.1962g,06:05,Kraków,Poland",
         "#B93:2437709.7118,50N03,19E56,1he00,0"],
        ["#A93:Horváth,Péter,M,30.07.1990g,21:45:30,Pécs,Hungary",
         "#B93:*,46N04,18E14,1he00,1",
         "#ZNA:born during a summer storm"],
    ])
    fixtures["run_other/run_clients.aaf"] = aaf([
        ["#A93:Černá,Božena,F,01.01.2000g,00:01,Brno,Czechia", "#B93:*,49N11,16E36,1he00,0"],
    ])
    fixtures["run_partners.aaf"] = aaf([
        ["#A93:Kiss,Anna,F,05.03.1971g,14:30,Szeged,Hungary", "#B93:2441016.0625,46N15,20E07,1he00,0"],
    ])
    fixtures["run_my.file.aaf"] = aaf([
        ["#A93:Battle,*,E,15.03.-0044j,11:15:15,Rome,Italy", "#B93:1705426,41N54,12E30,1he00,L"],
    ])
    fixtures["run_fifteen.aaf"] = aaf([
        [f"#A93:Chart{number},*,*,{number:02}.01.2001g,12:00,*,*", "#B93:*,00N00,00E00,0hw00,0"]
        for number in range(1, 16)
    ])
    fixtures["run_not_a_database.aaf"] = b"This text holds no chart record.\r\n"
    fixtures["run_people.qck"] = (
        qck_line("Tóth,Ildikó", "MAR 07, 1985", "02:30:00 PM", "-01:00", "019E03'00", "47N30'00",
                 "Szeged,Hungary")
        + qck_line("Novák,Tomáš", "NOV 23, 1970", "06:15:00 AM", "-01:00", "014E25'00", "50N05'00",
                   "Praha,Czechia"))
    # What the converter must write for the Talmiron fixtures a, b and c, and
    # for the QCK fixture as AAF: no note may reach a chart read from QCK.
    fixtures["run_talmiron_expected.aaf"] = aaf([
        ["#A93:Kovács,János,M,20.06.1975g,08:15,Győr,Hungary", "#B93:*,47N41,17E38,1he00,0"],
        ["#A93:Nowak,Łucja,F,02.11.1988g,23:40,Łódź,Poland", "#B93:*,51N46,19E27,1he00,0"],
        ["#A93:Dvořák,Antonín,M,08.09.1841g,12:00,Nelahozeves,Czechia", "#B93:*,50N16,14E18,1he00,0"],
    ])
    fixtures["run_people_expected.aaf"] = aaf([
        ["#A93:Tóth,Ildikó,M,07.03.1985g,14:30,Szeged,Hungary", "#B93:*,47N30,19E03,1he00,0"],
        ["#A93:Novák,Tomáš,M,23.11.1970g,06:15,Praha,Czechia", "#B93:*,50N05,14E25,1he00,0"],
    ])
    for name, content in fixtures.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(content)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[2] == "--test-fixtures":
        write_test_fixtures(Path(sys.argv[1]))
    else:
        write_samples(Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "samples")
