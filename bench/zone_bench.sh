#!/usr/bin/env bash
# The zone check on generated charts with known faults: the verdicts
# `--list --check-zones` gives each kind of chart on 100,000 charts at cities
# (make_zone_input.py) and on 2,000 charts of each period where the database
# has only the main city's history (make_period_zone_input.py), with the
# share of false flags on sound charts and of faults found; then what
# checking costs a run of 1,000,000: the median of several runs to AAF
# without and with --check-zones, alternated.
#
# Usage: bench/zone_bench.sh [BUILD_DIR]   (RUNS=5, COUNT_SIZE=100000,
# PERIOD_SIZE=2000, SIZE=1000000, ZONEINFO=folder may be set in the
# environment; TIMING=0 stops after the verdicts.)
#
# Before and after the periods, "stated in universal time?" and the zones in
# the boundary data's order, on the same charts (host tzdata 2025b as judge):
#   cities:  false flags on 80,255 sound charts 0.00 % (2 charts) before and
#            after; faults found in 11,718 charts 99.20 % before and after
#   periods: false flags on 7,302 sound charts 81.14 % before, 0.00 % after;
#            faults found in 4,698 charts 100.00 % before and after
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build}"
convert="$build_dir/bin/kelmora-convert"
runs="${RUNS:-5}"
count_size="${COUNT_SIZE:-100000}"
period_size="${PERIOD_SIZE:-2000}"
size="${SIZE:-1000000}"

if [ ! -x "$convert" ]; then
  echo "No $convert: build the project first (scripts/build.sh)." >&2
  exit 1
fi
source "$root/bench/timing.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/kelmora-zone-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# The right offsets are Python's zoneinfo's, the judge apart from the
# programs: the host's zone files, or those of ZONEINFO (a folder).
zoneinfo="${ZONEINFO:-}"

# The verdicts of a listing's checks column, counted by the kind of chart its
# surname names; a false flag is a verdict saying a sound chart's zone is
# wrong, a fault found one saying so of a chart with a fault.
count_verdicts() {
  python3 - "$1" "$2" <<'PY'
import collections, csv, sys
VERDICTS = {"zone only of a place within 10 km": "border", "zone not used at the place": "flag",
            "stated in universal time?": "universal", "differs from the zone's main city": "main city",
            "clock time in a skipped hour": "skipped", "clock time in a repeated hour": "repeated",
            "zone not checked": "not checked"}
WRONG = {"border", "flag", "universal"}
counts = collections.Counter()
with open(sys.argv[1], newline="", encoding="utf-8") as listing:
    for row in csv.DictReader(listing):
        kind = row["Name"].split(",")[0]
        checks = [VERDICTS[c] for c in row["Checks"].split("; ") if c in VERDICTS]
        counts[kind, checks[0] if checks else "ok"] += 1
kinds = sorted({kind for kind, _ in counts})
columns = ["ok", "main city", "border", "flag", "universal", "skipped", "repeated", "not checked"]
print(f"{'kind':<34}" + "".join(f"{v:>12}" for v in columns))
for kind in kinds:
    print(f"{kind:<34}" + "".join(f"{counts[kind, v]:>12}" for v in columns))
sound = [kind for kind in kinds if kind.startswith(sys.argv[2])]
faulty = [kind for kind in kinds if not kind.startswith(sys.argv[2]) and kind not in ("Before1900", "AtSea")]
def share(group):
    total = sum(counts[kind, v] for kind in group for v in columns)
    wrong = sum(counts[kind, v] for kind in group for v in WRONG)
    return 100.0 * wrong / total if total else 0.0, total
false_share, sound_total = share(sound)
found_share, faulty_total = share(faulty)
print(f"false flags on {sound_total} sound charts: {false_share:.2f} %; "
      f"faults found in {faulty_total} charts: {found_share:.2f} %")
PY
}

python3 "$root/bench/make_zone_input.py" "$work/zones.aaf" "$count_size" ${zoneinfo:+"$zoneinfo"}
"$convert" --list --csv --check-zones "$work/zones.aaf" >"$work/list.csv"
echo "Verdicts on $count_size charts at cities, by the kind of chart:"
count_verdicts "$work/list.csv" Correct

python3 "$root/bench/make_period_zone_input.py" "$work/periods.aaf" "$period_size" ${zoneinfo:+"$zoneinfo"}
"$convert" --list --csv --check-zones "$work/periods.aaf" >"$work/periods.csv"
echo "Verdicts on $((6 * period_size)) charts of the periods where the database has only the main city's history:"
count_verdicts "$work/periods.csv" Sound
[ "${TIMING:-1}" = 0 ] && exit 0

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
