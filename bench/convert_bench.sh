#!/usr/bin/env bash
# Times kelmora-convert on a generated AAF database and QCK file against
# `awk -F, '{print $1}'` over the same input, in the same run: the median of
# several runs, the ratio to awk, and the peak memory as a multiple of the
# input's size. Sizes 250,000 and 1,000,000 charts show how the times scale.
#
# Usage: bench/convert_bench.sh [BUILD_DIR]   (RUNS=5 and SIZES="250000 1000000"
# may be set in the environment; HOR_RUNS=1 as the Morinus target writes one
# file per chart.)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build}"
convert="$build_dir/app/kelmora-convert"
runs="${RUNS:-5}"
hor_runs="${HOR_RUNS:-1}"
sizes="${SIZES:-250000 1000000}"

if [ ! -x "$convert" ]; then
  echo "No $convert: build the project first (scripts/build.sh)." >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  bash "$root/scripts/install-deps.sh"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kelmora-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Runs a command once; prints "seconds peak_kilobytes".
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >/dev/null
  cat "$work/time.txt"
}

median() {
  sort -n | awk '{ value[NR] = $1 } END { if (NR % 2) print value[(NR + 1) / 2]; else print (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

# Prints "median_seconds peak_kilobytes" over $1 runs of the rest.
median_of_runs() {
  local count="$1"; shift
  local times=() peak=0 seconds kilobytes
  for _ in $(seq "$count"); do
    rm -rf "$work/out"; mkdir "$work/out"
    read -r seconds kilobytes < <(measure "$@")
    times+=("$seconds")
    [ "$kilobytes" -gt "$peak" ] && peak="$kilobytes"
  done
  printf '%s\n' "${times[@]}" | median | tr '\n' ' '
  echo "$peak"
}

printf '%-9s %-6s %-7s %9s %9s %7s %9s %8s\n' charts input target "awk s" "convert s" ratio "peak MB" "x input"
for size in $sizes; do
  python3 "$root/bench/make_bench_input.py" "$work" "$size"
  for format in aaf qck; do
    input="$work/charts_$size.$format"
    input_bytes=$(stat -c %s "$input")
    read -r awk_seconds _ < <(median_of_runs "$runs" awk -F, '{print $1}' "$input")
    for target in aaf qck num csv hor; do
      target_runs="$runs"
      [ "$target" = hor ] && target_runs="$hor_runs"
      read -r seconds peak < <(median_of_runs "$target_runs" "$convert" --quiet --to "$target" --output-dir "$work/out" "$input")
      awk -v size="$size" -v format="$format" -v target="$target" -v awk_s="$awk_seconds" -v s="$seconds" \
          -v peak="$peak" -v bytes="$input_bytes" 'BEGIN {
        printf "%-9s %-6s %-7s %9.2f %9.2f %7.2f %9.1f %8.2f\n", size, format, target, awk_s, s,
               (awk_s > 0 ? s / awk_s : 0), peak / 1024, peak * 1024 / bytes }'
    done
  done
  rm -f "$work/charts_$size.aaf" "$work/charts_$size.qck"
done
