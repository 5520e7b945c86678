#!/usr/bin/env bash
# Fetches Debian's abseil source package, whose absl/time/internal/cctz/ the
# Windows programs are built with, into <folder>/abseil, at the version the
# machine's Debian mirror has, through an apt configuration of the folder's
# own (scripts/debian-apt.sh). A source fetched before is kept, so a build
# folder goes on building with its version: remove <folder> to take the
# mirror's newest. Prints the version.
#   fetch-abseil-source.sh <folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="$(mkdir -p "$1" && cd "$1" && pwd)"
source_dir="$folder/abseil"

if [ ! -f "$source_dir/debian/changelog" ]; then
  # apt-get source unpacks with dpkg-source.
  bash "$root/scripts/install-packages.sh" dpkg-dev
  scratch="$(mktemp -d "$folder/fetching.XXXXXX")"
  trap 'rm -rf "$scratch"' EXIT
  (cd "$scratch" && bash "$root/scripts/debian-apt.sh" "$folder/apt" deb-src source -qq abseil) \
    >"$folder/fetch.log" 2>&1 || { cat "$folder/fetch.log" >&2; exit 1; }
  rm -rf "$source_dir"
  mv "$scratch"/abseil-*/ "$source_dir"
fi
version="$(sed -n '1s/^abseil (\([^)]*\)).*/\1/p' "$source_dir/debian/changelog")"
echo "cctz: Debian's abseil source $version in $source_dir"
