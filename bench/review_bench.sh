#!/usr/bin/env bash
# Times what the chart review costs a run of kelmora-convert on a generated
# 1,000,000-chart AAF database and QCK file: the plain run (which counts the
# findings), the run with --report (which keeps and writes every finding),
# the run with --skip-duplicates and the run with --check-zones; the median
# of several runs each, alternated so that a machine that speeds up or slows
# down affects all.
# BASELINE=path/to/kelmora-convert adds a column for an earlier build.
# FILES=N times the same charts split into N databases, converted in one
# run, each into an output of its own.
#
# Usage: bench/review_bench.sh [BUILD_DIR]   (RUNS=5, SIZE=1000000, FILES=1
# and TARGETS="aaf qck csv" may be set in the environment.)
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build}"
convert="$build_dir/bin/kelmora-convert"
baseline="${BASELINE:-}"
runs="${RUNS:-5}"
size="${SIZE:-1000000}"
targets="${TARGETS:-aaf qck csv}"
files="${FILES:-1}"

if [ ! -x "$convert" ]; then
  echo "No $convert: build the project first (scripts/build.sh)." >&2
  exit 1
fi
source "$root/bench/timing.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/kelmora-review-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/make_bench_input.py" "$work" "$size"

# One run into a fresh output folder, without the report of the run before
# (replacing it, the run would pay for freeing its pages); prints its seconds.
run_once() {
  rm -rf "$work/out" "$work/report.csv"
  mkdir "$work/out"
  seconds_of "$@" 2>/dev/null
}

columns=(plain report skip zones)
[ -n "$baseline" ] && columns=(baseline "${columns[@]}")
printf '%-6s %-6s' input target
for column in "${columns[@]}"; do printf ' %9s' "$column s"; done
printf '\n'
for format in aaf qck; do
  inputs=("$work/charts_$size.$format")
  if [ "$files" -gt 1 ]; then
    mapfile -t inputs < <(python3 "$root/bench/split_bench_input.py" "${inputs[0]}" "$files" "$work/parts")
  fi
  for target in $targets; do
    declare -A times=()
    for _ in $(seq "$runs"); do
      for column in "${columns[@]}"; do
        case "$column" in
          baseline) command=("$baseline" --quiet --to "$target" --output-dir "$work/out" "${inputs[@]}") ;;
          plain) command=("$convert" --quiet --to "$target" --output-dir "$work/out" "${inputs[@]}") ;;
          report) command=("$convert" --quiet --to "$target" --output-dir "$work/out" --report "$work/report.csv" "${inputs[@]}") ;;
          skip) command=("$convert" --quiet --to "$target" --output-dir "$work/out" --skip-duplicates "${inputs[@]}") ;;
          zones) command=("$convert" --quiet --to "$target" --output-dir "$work/out" --check-zones "${inputs[@]}") ;;
        esac
        times[$column]+="$(run_once "${command[@]}") "
      done
    done
    printf '%-6s %-6s' "$format" "$target"
    for column in "${columns[@]}"; do
      printf ' %9.3f' "$(printf '%s\n' ${times[$column]} | median)"
    done
    printf '\n'
    unset times
  done
done
