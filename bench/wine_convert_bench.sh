#!/usr/bin/env bash
# Times the Linux kelmora-convert and the Windows kelmora-convert.exe under
# Wine on the same generated inputs, in the same run: the median of several
# runs per target, alternating between the two builds so that a machine that
# speeds up or slows down affects both. The Wine times include starting the
# Windows program in an already running prefix; a run of --version under
# Wine gives that cost. The outputs of both are compared byte for byte.
#
# Usage: bench/wine_convert_bench.sh [LINUX_BUILD_DIR] [WINDOWS_BUILD_DIR]
# (RUNS=3, CHARTS=1000000 and TARGETS="aaf qck num csv" may be set.)
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
linux_convert="${1:-$root/build}/bin/kelmora-convert"
windows_convert="${2:-$root/build-windows}/bin/kelmora-convert.exe"
runs="${RUNS:-3}"
charts="${CHARTS:-1000000}"
targets="${TARGETS:-aaf qck num csv}"

for program in "$linux_convert" "$windows_convert"; do
  [ -f "$program" ] || { echo "No $program: build both first." >&2; exit 1; }
done
source "$root/scripts/wine-prefix.sh"
work="$KELMORA_WINE_SCRATCH"

source "$root/bench/timing.sh"

python3 "$root/bench/make_bench_input.py" "$work" "$charts"
startup=$(for _ in $(seq "$runs"); do seconds_of "$kelmora_wine" "$windows_convert" --version; done | median)
echo "Starting kelmora-convert.exe under Wine: $startup s"
printf '%-6s %-7s %10s %10s %7s %s\n' input target "Linux s" "Wine s" ratio outputs
for format in aaf qck; do
  input="$work/charts_$charts.$format"
  for target in $targets; do
    linux_times=() wine_times=()
    for _ in $(seq "$runs"); do
      rm -rf "$work/linux" "$work/windows"; mkdir "$work/linux" "$work/windows"
      linux_times+=("$(seconds_of "$linux_convert" --quiet --to "$target" --output-dir "$work/linux" "$input")")
      wine_times+=("$(seconds_of "$kelmora_wine" "$windows_convert" --quiet --to "$target" \
                        --output-dir "Z:$work/windows" "Z:$input")")
    done
    same="same bytes"
    cmp -s "$work/linux/charts_$charts.$target" "$work/windows/charts_$charts.$target" || same="DIFFERENT"
    linux_seconds=$(printf '%s\n' "${linux_times[@]}" | median)
    wine_seconds=$(printf '%s\n' "${wine_times[@]}" | median)
    awk -v format="$format" -v target="$target" -v l="$linux_seconds" -v w="$wine_seconds" -v same="$same" \
      'BEGIN { printf "%-6s %-7s %10.3f %10.3f %7.2f %s\n", format, target, l, w, (l > 0 ? w / l : 0), same }'
  done
done
