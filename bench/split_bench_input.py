#!/usr/bin/env python3
"""Splits a benchmark database into databases of as many charts each, so
that a run of many databases can be timed against one of the same charts.
Usage: split_bench_input.py DATABASE PARTS OUT_FOLDER  (an .aaf or .qck file;
prints the paths written, one a line)"""

import sys
from pathlib import Path


def records_of(data, aaf):
    if not aaf:
        return data.splitlines(keepends=True)
    tag = b"#A93:"
    return [tag + record for record in data.split(tag)[1:]]


def main():
    database, parts, out = Path(sys.argv[1]), int(sys.argv[2]), Path(sys.argv[3])
    records = records_of(database.read_bytes(), database.suffix == ".aaf")
    out.mkdir(parents=True, exist_ok=True)
    per_part = -(-len(records) // parts)
    for part in range(parts):
        path = out / f"{database.stem}_{part:04}{database.suffix}"
        path.write_bytes(b"".join(records[part * per_part:(part + 1) * per_part]))
        print(path)


if __name__ == "__main__":
    main()
