#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests into build-windows/ and
# runs them under Wine in a throw-away prefix, the window tests on Xvfb.
# Where a Linux build lies in build/ (or $KELMORA_LINUX_BUILD), the
# same-bytes check compares its command line with the Windows one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build-windows}"
linux_build="${KELMORA_LINUX_BUILD:-$root/build}"

packages=(wine64 fonts-wine fonts-liberation xvfb xauth)
bash "$root/scripts/install-packages.sh" "${packages[@]}"

linux_convert=()
if [ -x "$linux_build/bin/kelmora-convert" ]; then
  linux_convert=("-DKELMORA_LINUX_CONVERT=$linux_build/bin/kelmora-convert")
fi
bash "$root/scripts/build-windows.sh" "$build_dir" "${linux_convert[@]}"

# Wine starts its desktop with the prefix, so the prefix is made on Xvfb.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  source "$1/scripts/wine-prefix.sh"
  ctest --test-dir "$2" --output-on-failure --parallel "$(nproc)" --timeout 600' run "$root" "$build_dir"
