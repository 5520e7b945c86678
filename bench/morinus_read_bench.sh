#!/usr/bin/env bash
# Times reading a folder of Morinus chart files: kelmora-convert from the
# folder to AAF and to CSV, against listing the folder and reading every file
# raw (find | xargs cat), in the same run and alternating. The folder is the
# Morinus export of a generated AAF database.
#
# Usage: bench/morinus_read_bench.sh [BUILD_DIR]   (CHARTS=100000, RUNS=5)
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build}"
convert="$build_dir/bin/kelmora-convert"
charts="${CHARTS:-100000}"
runs="${RUNS:-5}"

if [ ! -x "$convert" ]; then
  echo "No $convert: build the project first (scripts/build.sh)." >&2
  exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kelmora-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

python3 "$root/bench/make_bench_input.py" "$work" "$charts"
"$convert" --quiet --to hor --output-dir "$work" "$work/charts_$charts.aaf" >/dev/null
folder="$work/charts_$charts"
files=$(find "$folder" -maxdepth 1 -name '*.hor' | wc -l)

source "$root/bench/timing.sh"

raw_read() { find "$folder" -maxdepth 1 -name '*.hor' -print0 | xargs -0 cat >/dev/null; }

raw=() to_aaf=() to_csv=()
for _ in $(seq "$runs"); do
  raw+=("$(seconds_of raw_read)")
  rm -rf "$work/out"; mkdir "$work/out"
  to_aaf+=("$(seconds_of "$convert" --quiet --to aaf --output-dir "$work/out" "$folder")")
  to_csv+=("$(seconds_of "$convert" --quiet --to csv --output-dir "$work/out" "$folder")")
done

printf '%-26s %9s %12s\n' "$files Morinus files" seconds "files/s"
for row in "list and read raw:raw" "kelmora-convert --to aaf:to_aaf" "kelmora-convert --to csv:to_csv"; do
  label="${row%%:*}"
  declare -n times="${row##*:}"
  seconds=$(printf '%s\n' "${times[@]}" | median)
  awk -v label="$label" -v s="$seconds" -v n="$files" 'BEGIN { printf "%-26s %9.3f %12.0f\n", label, s, n / s }'
done
