#!/usr/bin/env bash
# Builds Kelmora and runs every test: the unit, end-to-end and window tests,
# then the unit tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen

bash "$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)"

if [ "${KELMORA_SKIP_SANITIZERS:-0}" != 1 ]; then
  bash "$root/scripts/build.sh" "$root/build-sanitize" -DKELMORA_SANITIZE=ON -DKELMORA_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$(nproc)"
fi
