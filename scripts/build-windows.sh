#!/usr/bin/env bash
# Cross-builds the Windows programs, kelmora.exe and kelmora-convert.exe, and
# their tests into build-windows/ (or the folder given as $1) with MinGW-w64,
# and makes the downloads build-windows/kelmora-1.4-windows-x64.zip and, with
# NSIS, build-windows/kelmora-1.4-setup.exe. Further arguments go
# to CMake. Installs the Debian packages it needs, only those that are
# missing, and fetches Debian's abseil source, for cctz, into the build
# folder (scripts/fetch-abseil-source.sh). The tests run under Wine:
# bash scripts/test-windows.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build-windows}"
shift || true

packages=(cmake ninja-build python3 g++-mingw-w64-x86-64-posix libgtest-dev libcli11-dev zip nsis)
bash "$root/scripts/install-packages.sh" "${packages[@]}"
bash "$root/scripts/fetch-abseil-source.sh" "$build_dir/debian-abseil"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DKELMORA_ABSEIL_SOURCE_DIR="$build_dir/debian-abseil/abseil" "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
cmake --build "$build_dir" --target windows_zip windows_setup
echo "Windows programs: $build_dir/bin; downloads: $build_dir/kelmora-1.4-windows-x64.zip, $build_dir/kelmora-1.4-setup.exe"
