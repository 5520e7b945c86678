#!/usr/bin/env bash
# Makes the Debian package from a Release build of its own (build-package/,
# or the folder given as $2; scripts/build-package.sh), has lintian judge
# it, unpacks it with dpkg -x into a scratch folder, checks its desktop entry
# and its MIME types, runs the unpacked kelmora-convert on the samples and
# starts the unpacked kelmora with files, offscreen, reading its list through
# the probe plugin of the window tests in a build folder (default build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$(cd "${1:-$root/build}" && pwd)"
package_dir="${2:-$root/build-package}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

package="$(bash "$root/scripts/build-package.sh" "$package_dir")"
size="$(stat -c %s "$package")"
echo "Package: $(basename "$package"), $size bytes"
dpkg-deb -f "$package" Depends | grep -q "libqt6widgets6" ||
  { echo "the package does not depend on Qt's widgets library" >&2; exit 1; }
# Programs with their debug information made a package of 16 MB.
[ "$size" -lt 5000000 ] || { echo "the package is not under 5 MB" >&2; exit 1; }

# Debian's own judgement of the package: no error. Its warnings and notes
# are shown. lintian only reads the package, so it may run as root.
bash "$root/scripts/install-packages.sh" lintian
lintian --fail-on error "$package" 2> >(grep -v "^running with root privileges is not recommended!$" >&2)
echo "lintian finds no error in the package."

dpkg -x "$package" "$scratch/root"
mime_file=usr/share/mime/packages/kelmora.xml
for file in usr/bin/kelmora usr/bin/kelmora-convert usr/share/applications/kelmora.desktop \
            usr/share/icons/hicolor/64x64/apps/kelmora.png usr/share/doc/kelmora/README.md \
            usr/share/doc/kelmora/LICENSE-cctz.txt usr/share/doc/kelmora/copyright \
            usr/share/doc/kelmora/changelog.gz usr/share/man/man1/kelmora.1.gz \
            usr/share/man/man1/kelmora-convert.1.gz "$mime_file"; do
  [ -e "$scratch/root/$file" ] || { echo "missing from the package: $file" >&2; exit 1; }
done
desktop-file-validate "$scratch/root/usr/share/applications/kelmora.desktop"

# The MIME types: well-formed XML that update-mime-database takes, defining
# exactly the types the desktop entry names.
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$scratch/root/$mime_file"
mkdir -p "$scratch/mime/packages"
cp "$scratch/root/$mime_file" "$scratch/mime/packages/"
# Its data folder is named as such, so only real complaints are written.
XDG_DATA_HOME="$scratch" update-mime-database "$scratch/mime" 2>"$scratch/mime.log"
if [ -s "$scratch/mime.log" ]; then cat "$scratch/mime.log" >&2; exit 1; fi
defined="$(sort "$scratch/mime/types")"
named="$(sed -n 's/^MimeType=//p' "$scratch/root/usr/share/applications/kelmora.desktop" | tr ';' '\n' | sed '/^$/d' | sort)"
[ "$defined" = "$named" ] ||
  { printf 'MIME types defined:\n%s\nnamed by the desktop entry:\n%s\n' "$defined" "$named" >&2; exit 1; }
for glob in aaf qck hor; do
  grep -q ":application/x-astrology-$glob:\*\.$glob$" "$scratch/mime/globs2" ||
    { echo "no MIME type for *.$glob" >&2; exit 1; }
done
grep -q "#A93:" "$scratch/mime/magic" || { echo "no content match for AAF" >&2; exit 1; }
grep -q "^Exec=kelmora %F$" "$scratch/root/usr/share/applications/kelmora.desktop" ||
  { echo "the desktop entry does not pass files to kelmora" >&2; exit 1; }

mkdir "$scratch/out"
"$scratch/root/usr/bin/kelmora-convert" --version
"$scratch/root/usr/bin/kelmora-convert" --to csv --output-dir "$scratch/out" \
  "$root"/samples/*.aaf "$root"/samples/*.qck "$root"/samples/*.hor | tee "$scratch/summary.txt"
grep -q "^Successful conversion!$" "$scratch/summary.txt"
[ "$(ls "$scratch/out" | wc -l)" -eq 3 ] || { echo "expected three outputs" >&2; exit 1; }
echo "The unpacked package converts the samples."

# The window started with a file and a folder, the file named relative to the
# current folder, lists both as the open dialog would.
mkdir "$scratch/charts" "$scratch/charts/morinus"
cp "$root/samples/ugyfelek.qck" "$scratch/charts/"
listed="$(cd "$scratch/charts" && QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$build_dir/tests/gui/plugins" \
  QT_QPA_GENERIC_PLUGINS=kelmoralistprobe timeout 60 "$scratch/root/usr/bin/kelmora" ugyfelek.qck "$scratch/charts/morinus/")"
expected="$(printf '%s\n' "$scratch/charts/morinus" "$scratch/charts/ugyfelek.qck")"
[ "$listed" = "$expected" ] ||
  { printf 'kelmora started with the list:\n%s\nexpected:\n%s\n' "$listed" "$expected" >&2; exit 1; }
echo "The unpacked kelmora starts with the files it is given in its list."
