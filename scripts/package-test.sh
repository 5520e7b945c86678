#!/usr/bin/env bash
# Builds the Debian package from a build folder (default build/), unpacks it
# with dpkg -x into a scratch folder, checks its desktop entry and runs the
# unpacked kelmora-convert on the samples.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

(cd "$build_dir" && cpack --config CPackConfig.cmake -G DEB -B "$scratch/package" >/dev/null 2>&1)
package="$(ls "$scratch"/package/kelmora_*.deb)"
echo "Package: $(basename "$package")"
dpkg-deb -f "$package" Depends | grep -q "libqt6widgets6" ||
  { echo "the package does not depend on Qt's widgets library" >&2; exit 1; }

dpkg -x "$package" "$scratch/root"
for file in usr/bin/kelmora usr/bin/kelmora-convert usr/share/applications/kelmora.desktop \
            usr/share/icons/hicolor/64x64/apps/kelmora.png usr/share/doc/kelmora/README.md; do
  [ -e "$scratch/root/$file" ] || { echo "missing from the package: $file" >&2; exit 1; }
done
desktop-file-validate "$scratch/root/usr/share/applications/kelmora.desktop"

mkdir "$scratch/out"
"$scratch/root/usr/bin/kelmora-convert" --version
"$scratch/root/usr/bin/kelmora-convert" --to csv --output-dir "$scratch/out" \
  "$root"/samples/*.aaf "$root"/samples/*.qck "$root"/samples/*.hor | tee "$scratch/summary.txt"
grep -q "^Successful conversion!$" "$scratch/summary.txt"
[ "$(ls "$scratch/out" | wc -l)" -eq 3 ] || { echo "expected three outputs" >&2; exit 1; }
echo "The unpacked package converts the samples."
