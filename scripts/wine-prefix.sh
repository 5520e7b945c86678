# Sourced: points Wine at a throw-away prefix, removed when the calling
# script ends, and keeps Wine's own messages out of the tests' output.
KELMORA_WINE_SCRATCH="$(mktemp -d /tmp/kelmora-wine.XXXXXX)"
trap 'wineserver_bin="$(command -v wineserver || echo /usr/lib/wine/wineserver)"; WINEPREFIX="$KELMORA_WINE_SCRATCH/prefix" "$wineserver_bin" -k 2>/dev/null || true; rm -rf "$KELMORA_WINE_SCRATCH"' EXIT
export WINEPREFIX="$KELMORA_WINE_SCRATCH/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
