#!/usr/bin/env bash
# Saves the pictures of kelmora.exe for the documentation into docs/ (or the
# folder given as $2): the Win32 window running under Wine on Xvfb, from a
# Windows build in build-windows/ (or $1), made by scripts/build-windows.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build-windows}"
out_dir="$(cd "${2:-$root/docs}" && pwd)"

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  source "$1/scripts/wine-prefix.sh"
  "$kelmora_wine" "$2/tools/kelmora_win32_screenshots.exe" "Z:$KELMORA_WINE_SCRATCH"
  for picture in main-window-windows about-box-windows findings-details-windows chart-viewer-windows; do
    python3 "$1/tools/bmp_to_png.py" "$KELMORA_WINE_SCRATCH/$picture.bmp" "$3/$picture.png"
  done' run "$root" "$build_dir" "$out_dir"
echo "Saved the pictures main-window-windows, about-box-windows, findings-details-windows and chart-viewer-windows in $out_dir"
