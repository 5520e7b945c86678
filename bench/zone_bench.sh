#!/usr/bin/env bash
# The zone check on generated charts with known faults (make_zone_input.py):
# the verdicts `--list --check-zones` gives each kind of chart on 100,000
# charts, then what checking costs a run of 1,000,000: the median of several
# runs to AAF without and with --check-zones, alternated.
#
# Usage: bench/zone_bench.sh [BUILD_DIR]   (RUNS=5, COUNT_SIZE=100000 and
# SIZE=1000000 may be set in the environment.)
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build}"
convert="$build_dir/bin/kelmora-convert"
runs="${RUNS:-5}"
count_size="${COUNT_SIZE:-100000}"
size="${SIZE:-1000000}"

if [ ! -x "$convert" ]; then
  echo "No $convert: build the project first (scripts/build.sh)." >&2
  exit 1
fi
source "$root/bench/timing.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/kelmora-zone-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# The zone files the programs carry, so that the right offsets are the
# database's own.
zoneinfo="$(ls -d "$root"/third_party/downloads/tzdata-*/usr/share/zoneinfo 2>/dev/null | tail -n 1)"

python3 "$root/bench/make_zone_input.py" "$work/zones.aaf" "$count_size" ${zoneinfo:+"$zoneinfo"}
"$convert" --list --csv --check-zones "$work/zones.aaf" >"$work/list.csv"
echo "Verdicts on $count_size charts, by the kind of chart:"
python3 - "$work/list.csv" <<'PY'
import collections, csv, sys
# The checks column's words for the zone verdicts.
VERDICTS = {"zone only of a place within 10 km": "border", "zone not used at the place": "flag",
            "clock time in a skipped hour": "skipped", "clock time in a repeated hour": "repeated",
            "zone not checked": "not checked"}
counts = collections.Counter()
with open(sys.argv[1], newline="", encoding="utf-8") as listing:
    for row in csv.DictReader(listing):
        kind = row["Name"].split(",")[0]
        checks = [VERDICTS[c] for c in row["Checks"].split("; ") if c in VERDICTS]
        counts[kind, checks[0] if checks else "ok"] += 1
kinds = sorted({kind for kind, _ in counts})
columns = ["ok", "border", "flag", "skipped", "repeated", "not checked"]
print(f"{'kind':<14}" + "".join(f"{v:>12}" for v in columns))
for kind in kinds:
    print(f"{kind:<14}" + "".join(f"{counts[kind, v]:>12}" for v in columns))
PY

python3 "$root/bench/make_zone_input.py" "$work/zones_$size.aaf" "$size" ${zoneinfo:+"$zoneinfo"}
declare -A times=()
for _ in $(seq "$runs"); do
  for column in plain zones; do
    rm -rf "$work/out"
    mkdir "$work/out"
    flags=()
    [ "$column" = zones ] && flags=(--check-zones)
    times[$column]+="$(seconds_of "$convert" --quiet --to aaf --output-dir "$work/out" "${flags[@]}" "$work/zones_$size.aaf" 2>/dev/null) "
  done
done
printf '%s charts to AAF: plain %.3f s, --check-zones %.3f s (median of %s)\n' "$size" \
  "$(printf '%s\n' ${times[plain]} | median)" "$(printf '%s\n' ${times[zones]} | median)" "$runs"
