#!/usr/bin/env bash
# Cross-builds the Windows programs, kelmora.exe and kelmora-convert.exe, and
# their tests into build-windows/ (or the folder given as $1) with MinGW-w64,
# and makes build-windows/kelmora-1.4-windows-x64.zip. Further arguments go
# to CMake. Installs the Debian packages it needs, only those that are
# missing. The tests run under Wine: bash scripts/test-windows.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build-windows}"
shift || true

packages=(cmake ninja-build python3 g++-mingw-w64-x86-64-posix libgtest-dev libcli11-dev zip)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
cmake --build "$build_dir" --target windows_zip
echo "Windows programs: $build_dir/bin; download: $build_dir/kelmora-1.4-windows-x64.zip"
