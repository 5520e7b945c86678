#!/usr/bin/env bash
# Builds Kelmora and starts the window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" "$root/build"
exec "$root/build/bin/kelmora" "$@"
