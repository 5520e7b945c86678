#!/usr/bin/env bash
# Makes the Debian package, build-package/kelmora_1.4_amd64.deb (or in the
# folder given as $1), from a Release build of its own without the tests and
# benchmarks; cpack strips the programs as it packs them. Installs the Debian
# packages it needs, only those that are missing. Prints the package's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build-package}"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DKELMORA_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" >/dev/null
rm -f "$build_dir"/kelmora_*.deb
(cd "$build_dir" && cpack --config CPackConfig.cmake -G DEB) >"$build_dir/cpack.log" 2>&1 ||
  { cat "$build_dir/cpack.log" >&2; exit 1; }
ls "$build_dir"/kelmora_*.deb
