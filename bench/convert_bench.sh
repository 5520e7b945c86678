#!/usr/bin/env bash
# Times kelmora-convert on a generated AAF database and QCK file against
# `awk -F, '{print $1}'` over the same input, in the same run: the median of
# several runs, the ratio to awk, and the peak memory as a multiple of the
# input's size. Sizes 250,000 and 1,000,000 charts show how the times scale.
# awk runs alternate with the conversion runs they are compared with, so a
# machine that speeds up or slows down during the benchmark affects both.
#
# Usage: bench/convert_bench.sh [BUILD_DIR]   (RUNS=5, SIZES="250000 1000000"
# and TARGETS="aaf qck num csv hor" may be set in the environment; HOR_RUNS=1
# as the Morinus target writes one file per chart. EXTRA="--report r.csv" and
# the like add options to every conversion.)
set -euo pipefail
# EPOCHREALTIME and awk's numbers with a decimal point, whatever the locale.
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build}"
convert="$build_dir/bin/kelmora-convert"
runs="${RUNS:-5}"
hor_runs="${HOR_RUNS:-1}"
sizes="${SIZES:-250000 1000000}"
targets="${TARGETS:-aaf qck num csv hor}"
read -r -a extra <<< "${EXTRA:-}"

if [ ! -x "$convert" ]; then
  echo "No $convert: build the project first (scripts/build.sh)." >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  bash "$root/scripts/install-deps.sh"
fi

source "$root/bench/timing.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/kelmora-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Runs a command once; prints "seconds peak_kilobytes", the seconds to the
# millisecond.
measure() {
  local start="$EPOCHREALTIME"
  /usr/bin/time -f "%M" -o "$work/time.txt" "$@" >/dev/null
  local end="$EPOCHREALTIME"
  echo "$(awk -v start="$start" -v end="$end" 'BEGIN { printf "%.3f", end - start }') $(cat "$work/time.txt")"
}

# Prints "awk_median_seconds median_seconds peak_kilobytes" over $1 runs of
# the conversion, each after a run of awk over the input $2.
compare_runs() {
  local count="$1" input="$2"; shift 2
  local awk_times=() times=() peak=0 seconds kilobytes
  for _ in $(seq "$count"); do
    read -r seconds _ < <(measure awk -F, '{print $1}' "$input")
    awk_times+=("$seconds")
    rm -rf "$work/out"; mkdir "$work/out"
    read -r seconds kilobytes < <(measure "$@")
    times+=("$seconds")
    [ "$kilobytes" -gt "$peak" ] && peak="$kilobytes"
  done
  echo "$(printf '%s\n' "${awk_times[@]}" | median) $(printf '%s\n' "${times[@]}" | median) $peak"
}

printf '%-9s %-6s %-7s %9s %9s %7s %9s %8s\n' charts input target "awk s" "convert s" ratio "peak MB" "x input"
for size in $sizes; do
  python3 "$root/bench/make_bench_input.py" "$work" "$size"
  for format in aaf qck; do
    input="$work/charts_$size.$format"
    input_bytes=$(stat -c %s "$input")
    for target in $targets; do
      target_runs="$runs"
      [ "$target" = hor ] && target_runs="$hor_runs"
      read -r awk_seconds seconds peak < <(compare_runs "$target_runs" "$input" \
        "$convert" --quiet --to "$target" --output-dir "$work/out" "${extra[@]}" "$input")
      awk -v size="$size" -v format="$format" -v target="$target" -v awk_s="$awk_seconds" -v s="$seconds" \
          -v peak="$peak" -v bytes="$input_bytes" 'BEGIN {
        printf "%-9s %-6s %-7s %9.3f %9.3f %7.2f %9.1f %8.2f\n", size, format, target, awk_s, s,
               (awk_s > 0 ? s / awk_s : 0), peak / 1024, peak * 1024 / bytes }'
    done
  done
  rm -f "$work/charts_$size.aaf" "$work/charts_$size.qck"
done
