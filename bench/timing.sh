# Sourced by the benchmark scripts: timing a command and the median of times.
# Times are wall-clock seconds to the millisecond, whatever the locale.

# Runs a command once, its output discarded; prints its seconds.
seconds_of() {
  local start="$EPOCHREALTIME"
  "$@" >/dev/null
  LC_ALL=C awk -v start="$start" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", end - start }'
}

# The median of the numbers on standard input, one a line.
median() {
  sort -n | awk '{ value[NR] = $1 } END { if (NR % 2) print value[(NR + 1) / 2]; else print (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}
