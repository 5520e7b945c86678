#!/usr/bin/env python3
"""Writes the benchmark inputs: an AAF database and a QCK file of varied
charts (names and places in code page 1250, notes on every other AAF chart).
Usage: make_bench_input.py FOLDER CHARTS"""

import random
import sys
from pathlib import Path

SURNAMES = ["Kovács", "Nowak", "Dvořák", "Szabó", "Horváth", "Wiśniewska", "Novák", "Tóth",
            "Kowalczyk", "Černý", "Nagy", "Lewandowski", "Procházková", "Farkas", "Zieliński",
            "Svoboda", "Balogh", "Wójcik", "Kučerová", "Varga", "Kamiński", "Veselý", "Papp",
            "Mazur", "Horák", "Takács", "Krawczyk", "Marková", "Juhász", "Šimek"]
FORENAMES = ["János", "Łucja", "Antonín", "Zsófia", "Péter", "Agnieszka", "Tomáš", "Ildikó",
             "Małgorzata", "Jiří", "Erzsébet", "Paweł", "Božena", "Gábor", "Krzysztof", "Eva",
             "László", "Zofia", "Václav", "Katalin", "Dariusz", "Hana", "Miklós", "Grażyna"]
PLACES = [("Győr", "Hungary"), ("Łódź", "Poland"), ("Plzeň", "Czechia"), ("Kraków", "Poland"),
          ("Pécs", "Hungary"), ("Brno", "Czechia"), ("Székesfehérvár", "Hungary"),
          ("Bielsko-Biała", "Poland"), ("České Budějovice", "Czechia"), ("Nyíregyháza", "Hungary"),
          ("Gdańsk", "Poland"), ("Ústí nad Labem", "Czechia"), ("Debrecen", "Hungary"),
          ("Zielona Góra", "Poland"), ("Hradec Králové", "Czechia"), ("Kecskemét", "Hungary")]
NOTES = ["#ZNA:time from the birth certificate, copied by the registrar's office in 1962", "#ZNA:rectified, see letter of 12 May",
         "#ZNA:twin, born second\r\n#ZNA:mother's memory only"]
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def write_aaf(path, charts, rng):
    with open(path, "wb") as out:
        for number in range(charts):
            surname, forename = rng.choice(SURNAMES), rng.choice(FORENAMES)
            if number % 2:
                forename += " " + rng.choice(FORENAMES)
            place, country = rng.choice(PLACES)
            sex = rng.choice("MF")
            day, month, year = rng.randint(1, 28), rng.randint(1, 12), rng.randint(1850, 2020)
            hour, minute, second = rng.randint(0, 23), rng.randint(0, 59), rng.choice([0, 0, 0, rng.randint(1, 59)])
            time = f"{hour:02}:{minute:02}" + (f":{second:02}" if second else "")
            julian = "*" if number % 3 == 1 else f"{2400000 + rng.randint(0, 60000)}." + str(rng.randint(1, 9999)).rstrip("0")
            latitude = f"{rng.randint(45, 55):02}N{rng.randint(0, 59):02}"
            longitude = f"{rng.randint(12, 24):02}E{rng.randint(0, 59):02}"
            dst = rng.choice("0011h")
            lines = [f"#A93:{surname},{forename},{sex},{day:02}.{month:02}.{year:04}g,{time},{place},{country}",
                     f"#B93:{julian},{latitude},{longitude},1he00,{dst}"]
            if number % 2 == 0:
                lines.append(rng.choice(NOTES))
            text = "\r\n".join(lines) + "\r\n"
            if number + 1 < charts:
                text += "\r\n"
            out.write(text.encode("cp1250"))


def write_qck(path, charts, rng):
    with open(path, "wb") as out:
        for _ in range(charts):
            name = f"{rng.choice(SURNAMES)},{rng.choice(FORENAMES)}"
            place, country = rng.choice(PLACES)
            hour = rng.randint(0, 11)
            line = (f"{name:<23.23}{rng.choice(MONTHS)} {rng.randint(1, 28):02}, {rng.randint(1850, 2020):04}"
                    f"{hour:02}:{rng.randint(0, 59):02}:{rng.randint(0, 59):02} {rng.choice(['AM', 'PM'])}    "
                    f"-01:00{rng.randint(12, 24):03}E{rng.randint(0, 59):02}'{rng.randint(0, 59):02} "
                    f"{rng.randint(45, 55):02}N{rng.randint(0, 59):02}'{rng.randint(0, 59):02} "
                    f"{place[:21]},{country}")
            out.write(f"{line:<101.101}\r\n".encode("cp1250"))


if __name__ == "__main__":
    folder, charts = Path(sys.argv[1]), int(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    write_aaf(folder / f"charts_{charts}.aaf", charts, random.Random(charts))
    write_qck(folder / f"charts_{charts}.qck", charts, random.Random(charts + 1))
