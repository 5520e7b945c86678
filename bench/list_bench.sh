#!/usr/bin/env bash
# Times kelmora-convert --list and --list --csv on a generated AAF database
# and QCK file of 1,000,000 charts, the output discarded, against an awk pass
# over the same file: the median of several runs and the peak memory.
#
# Usage: bench/list_bench.sh [BUILD_DIR]   (RUNS=5 and CHARTS=1000000 may be
# set in the environment; INPUT_DIR=DIR takes the inputs that
# make_bench_input.py left there instead of making them.)
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build}"
convert="$build_dir/bin/kelmora-convert"
runs="${RUNS:-5}"
charts="${CHARTS:-1000000}"

if [ ! -x "$convert" ]; then
  echo "No $convert: build the project first (scripts/build.sh)." >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  bash "$root/scripts/install-deps.sh"
fi

source "$root/bench/timing.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/kelmora-list-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
inputs="${INPUT_DIR:-$work}"
[ -n "${INPUT_DIR:-}" ] || python3 "$root/bench/make_bench_input.py" "$work" "$charts"

# Prints "median_seconds peak_megabytes" over the runs of the command.
median_and_peak() {
  local times=() peak=0 kilobytes
  for _ in $(seq "$runs"); do
    times+=("$(seconds_of /usr/bin/time -f "%M" -o "$work/time.txt" "$@")")
    kilobytes="$(cat "$work/time.txt")"
    [ "$kilobytes" -gt "$peak" ] && peak="$kilobytes"
  done
  echo "$(printf '%s\n' "${times[@]}" | median) $((peak / 1024))"
}

printf '%-6s %-12s %10s %8s\n' input command "median s" "peak MB"
for format in aaf qck; do
  input="$inputs/charts_$charts.$format"
  read -r seconds peak < <(median_and_peak awk -F, '{print $1}' "$input")
  printf '%-6s %-12s %10.3f %8s\n' "$format" "awk" "$seconds" "$peak"
  read -r seconds peak < <(median_and_peak "$convert" --list "$input")
  printf '%-6s %-12s %10.3f %8s\n' "$format" "--list" "$seconds" "$peak"
  read -r seconds peak < <(median_and_peak "$convert" --list --csv "$input")
  printf '%-6s %-12s %10.3f %8s\n' "$format" "--list --csv" "$seconds" "$peak"
done
