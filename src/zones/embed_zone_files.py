#!/usr/bin/env python3
"""Writes the C++ source that carries the zone files into the programs.

    embed_zone_files.py <zoneinfo folder> <output .cpp>

The zones are those of the folder's zone.tab, sorted by name; each one's
TZif file is kept whole, one after the other in one byte array. The tzdata
version is the one tzdata.zi names on its first line ("# version 2026f").
"""
import pathlib
import sys


def zone_names(zoneinfo):
    names = set()
    for line in (zoneinfo / "zone.tab").read_text(encoding="utf-8").splitlines():
        if line.startswith("#") or not line.strip():
            continue
        names.add(line.split("\t")[2])
    return sorted(names)


def tzdata_version(zoneinfo):
    first_line = (zoneinfo / "tzdata.zi").read_text(encoding="utf-8").splitlines()[0]
    prefix = "# version "
    if not first_line.startswith(prefix):
        sys.exit(f"tzdata.zi does not begin with its version: {first_line!r}")
    return first_line[len(prefix):].strip()


def main():
    zoneinfo = pathlib.Path(sys.argv[1])
    output = pathlib.Path(sys.argv[2])
    names = zone_names(zoneinfo)
    if len(names) > 65535:
        sys.exit("more zones than a ZoneId can number")
    contents = [(zoneinfo / name).read_bytes() for name in names]
    for name, data in zip(names, contents):
        if not data.startswith(b"TZif"):
            sys.exit(f"{name} is not a TZif file")

    lines = [
        "// Made by embed_zone_files.py from Debian's tzdata: do not edit.",
        '#include "embedded_zones.h"',
        "",
        f'const char kEmbeddedTzdataVersion[] = "{tzdata_version(zoneinfo)}";',
        "",
        "const EmbeddedZone kEmbeddedZones[] = {",
    ]
    offset = 0
    for name, data in zip(names, contents):
        lines.append(f'    {{"{name}", {offset}, {len(data)}}},')
        offset += len(data)
    lines += [
        "};",
        f"const std::size_t kEmbeddedZoneCount = {len(names)};",
        "",
        "const unsigned char kEmbeddedZoneBytes[] = {",
    ]
    all_bytes = b"".join(contents)
    for start in range(0, len(all_bytes), 24):
        lines.append("    " + "".join(f"{byte},"
                                      for byte in all_bytes[start:start + 24]))
    lines += ["};", ""]
    output.write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
