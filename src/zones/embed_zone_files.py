#!/usr/bin/env python3
"""Writes the C++ source that carries the zone files into the programs.

    embed_zone_files.py <zoneinfo folder> <output .cpp> [<origin>]

The zones are those of the folder's zone.tab, sorted by name; each one's
TZif file is kept whole, one after the other in one byte array, written as
a string literal that starts a new line at each zone, so that a new tzdata
release shows in a diff as the zones it changed. The tzdata version is the
one tzdata.zi names on its first line ("# version 2026f"). <origin> names
where the folder came from in the file's first line ("Debian's tzdata
2026f-0+deb12u1"). The output is committed as src/zones/embedded_zones.cpp:
scripts/update-zone-data.sh runs this script.
"""
import pathlib
import sys

# Source characters per line of the byte literal, between its quotes.
LINE_WIDTH = 96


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


def escaped(data):
    """Each byte as it stands in a string literal: printable ASCII as
    itself, others as the shortest octal escape that the next character
    cannot lengthen."""
    pieces = []
    for i, byte in enumerate(data):
        if 0x20 <= byte < 0x7F and byte not in b'\\"?':
            pieces.append(chr(byte))
            continue
        digits = f"{byte:o}"
        following = data[i + 1] if i + 1 < len(data) else None
        if following is not None and ord("0") <= following <= ord("7"):
            digits = digits.rjust(3, "0")
        pieces.append("\\" + digits)
    return pieces


def literal_lines(data):
    lines, line = [], ""
    for piece in escaped(data):
        if len(line) + len(piece) > LINE_WIDTH:
            lines.append(f'    "{line}"')
            line = ""
        line += piece
    if line:
        lines.append(f'    "{line}"')
    return lines


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: embed_zone_files.py <zoneinfo folder> <output .cpp> [<origin>]")
    zoneinfo = pathlib.Path(sys.argv[1])
    output = pathlib.Path(sys.argv[2])
    origin = sys.argv[3] if len(sys.argv) == 4 else "tzdata"
    names = zone_names(zoneinfo)
    if len(names) > 65535:
        sys.exit("more zones than a ZoneId can number")
    contents = [(zoneinfo / name).read_bytes() for name in names]
    for name, data in zip(names, contents):
        if not data.startswith(b"TZif"):
            sys.exit(f"{name} is not a TZif file")

    lines = [
        f"// Made by src/zones/embed_zone_files.py from {origin}: do not edit.",
        "// Made again by scripts/update-zone-data.sh.",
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
        "// The literal's closing NUL follows the last file.",
        "const unsigned char kEmbeddedZoneBytes[] =",
    ]
    for name, data in zip(names, contents):
        lines.append(f"    // {name}")
        lines += literal_lines(data)
    lines[-1] += ";"
    lines.append("")
    output.write_text("\n".join(lines), encoding="ascii")


if __name__ == "__main__":
    main()
