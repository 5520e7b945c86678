# Sourced: points Wine at a throw-away prefix, removed when the calling
# script ends, and keeps Wine's own messages out of the tests' output.
KELMORA_WINE_SCRATCH="$(mktemp -d /tmp/kelmora-wine.XXXXXX)"
trap 'wineserver_bin="$(command -v wineserver || echo /usr/lib/wine/wineserver)"; WINEPREFIX="$KELMORA_WINE_SCRATCH/prefix" "$wineserver_bin" -k 2>/dev/null || true; rm -rf "$KELMORA_WINE_SCRATCH"' EXIT
export WINEPREFIX="$KELMORA_WINE_SCRATCH/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Where Arial is not installed, the metric-compatible Liberation faces take
# its place, so texts keep the widths the fixed layouts were made for.
kelmora_wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
"$kelmora_wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
"$kelmora_wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Arial Narrow' /d 'Liberation Sans Narrow' /f >/dev/null 2>&1
# A program that crashes ends at once instead of waiting for Wine's debugger.
"$kelmora_wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f >/dev/null 2>&1
# Wine draws the windows' frames itself: there is no window manager on Xvfb.
"$kelmora_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
