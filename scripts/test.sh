#!/usr/bin/env bash
# Builds Kelmora and runs every test: the unit, end-to-end and window tests;
# the Debian package, unpacked and run on the samples; the Windows programs,
# cross-built, and their tests under Wine, with the same-bytes check against
# the Linux command line; each fuzz target for KELMORA_FUZZ_SECONDS (default
# 60); then the whole suite once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the unit tests, which take every path that
# starts a helper thread, under ThreadSanitizer. KELMORA_FUZZ_SECONDS=0,
# KELMORA_SKIP_WINDOWS=1 or KELMORA_SKIP_SANITIZERS=1 leave those parts out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen

bash "$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)"
bash "$root/scripts/package-test.sh" "$root/build"

if [ "${KELMORA_SKIP_WINDOWS:-0}" != 1 ]; then
  KELMORA_LINUX_BUILD="$root/build" bash "$root/scripts/test-windows.sh" "$root/build-windows"
fi

fuzz_seconds="${KELMORA_FUZZ_SECONDS:-60}"
if [ "$fuzz_seconds" -gt 0 ]; then
  bash "$root/scripts/fuzz.sh" "$fuzz_seconds"
fi

if [ "${KELMORA_SKIP_SANITIZERS:-0}" != 1 ]; then
  bash "$root/scripts/build.sh" "$root/build-sanitize" -DKELMORA_SANITIZE=ON -DKELMORA_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$(nproc)"
  bash "$root/scripts/build.sh" "$root/build-tsan" -DKELMORA_TSAN=ON -DKELMORA_GUI=OFF -DKELMORA_BENCH=OFF
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$root/build-tsan" --output-on-failure --parallel "$(nproc)" -L unit
fi
