#!/usr/bin/env bash
# Makes src/zones/embedded_zones.cpp again: the zone files the programs
# carry, from Debian's tzdata package (which builds in the history before
# 1970). Run it on purpose when a new tzdata release reaches Debian, then
# build, run the tests and commit the file; building itself never needs
# tzdata. The package is downloaded into a scratch folder through an apt
# configuration of its own (scripts/debian-apt.sh), or given:
#   update-zone-data.sh                   the version the Debian mirror has
#   update-zone-data.sh <version>         that version, while the mirror has it
#   update-zone-data.sh tzdata_*.deb      a package file
#   update-zone-data.sh <folder>          a package unpacked by dpkg-deb -x
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
output="$root/src/zones/embedded_zones.cpp"
given="${1:-}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

if [ -d "$given" ]; then
  unpacked="$(cd "$given" && pwd)"
  version=""
  changelog="$unpacked/usr/share/doc/tzdata/changelog.Debian.gz"
  if [ -f "$changelog" ]; then
    version="$(zcat "$changelog" | sed -n '1s/^tzdata (\([^)]*\)).*/\1/p')"
  fi
else
  package="$given"
  if [ ! -f "$package" ]; then
    wanted=tzdata
    [ -n "$given" ] && wanted="tzdata=$given"
    mkdir "$scratch/download"
    (cd "$scratch/download" && bash "$root/scripts/debian-apt.sh" "$scratch/apt" deb download -qq "$wanted")
    package="$(ls "$scratch"/download/tzdata_*.deb)"
  fi
  version="$(dpkg-deb -f "$package" Version)"
  unpacked="$scratch/tzdata"
  dpkg-deb -x "$package" "$unpacked"
fi

zoneinfo="$unpacked/usr/share/zoneinfo"
if [ ! -f "$zoneinfo/zone.tab" ]; then
  echo "No usr/share/zoneinfo/zone.tab in $unpacked: not an unpacked tzdata package" >&2
  exit 1
fi
python3 "$root/src/zones/embed_zone_files.py" "$zoneinfo" "$output" "Debian's tzdata${version:+ $version}"
echo "$output: $(sed -n 's/^const char kEmbeddedTzdataVersion\[\] = "\(.*\)";$/\1/p' "$output")" \
  "from Debian's tzdata${version:+ $version}, $(stat -c %s "$output") bytes"
