#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for the given number of seconds
# (default 60). Seeds and dictionaries come from fuzz/; the growing corpus and
# any crashing input stay in build-fuzz/. Fails when a target finds a crash.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build_dir="$root/build-fuzz"

bash "$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELMORA_FUZZ=ON -DKELMORA_GUI=OFF -DKELMORA_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"

# The whole-run target's seeds are the others', two to four at a time.
python3 "$root/fuzz/make_run_seeds.py" "$root/fuzz/seeds" "$build_dir/seeds/run"

run_target() {
  local target="$1" seeds="$2" dictionary="$3"
  local corpus="$build_dir/corpus/$target" crashes="$build_dir/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  local seed_folder="$root/fuzz/seeds/$seeds"
  [ -d "$seed_folder" ] || seed_folder="$build_dir/seeds/$seeds"
  cp -n "$seed_folder"/* "$corpus"/ 2>/dev/null || true
  echo "== $target: $seconds s"
  "$build_dir/fuzz/$target" "$corpus" -dict="$root/fuzz/$dictionary" \
    -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" -print_final_stats=1 2>"$build_dir/$target.log" || {
      tail -n 60 "$build_dir/$target.log"
      echo "$target: crash found; input kept in $crashes"
      return 1
    }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build_dir/$target.log" | sed "s/^/  /"
}

status=0
run_target aaf_store_fuzz aaf aaf.dict || status=1
run_target qck_store_fuzz qck qck.dict || status=1
run_target talmiron_fuzz talmiron talmiron.dict || status=1
run_target exports_fuzz aaf aaf.dict || status=1
run_target morinus_fuzz morinus morinus.dict || status=1
run_target run_fuzz run aaf.dict || status=1
exit $status
