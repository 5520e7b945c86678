#!/usr/bin/env bash
# Fetches what cctz is built from into a download folder: Debian's abseil
# source package (cctz lies in absl/time/internal/cctz/) at the version
# given, unpacked. A version already unpacked there is not fetched again. The
# version is pinned in cmake/zone_sources.cmake, which runs this script when
# configuring.
#   fetch-zone-sources.sh <abseil source version> <folder>
set -euo pipefail
abseil_version="$1"
download_dir="$2"

abseil_dir="$download_dir/abseil-$abseil_version"
if [ -f "$abseil_dir/.unpacked" ]; then
  exit 0
fi

bash "$(dirname "$0")/install-packages.sh" dpkg-dev

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# apt-get source needs deb-src entries: the same mirrors and suites as the
# configured binary ones.
deb_src_list=/etc/apt/sources.list.d/kelmora-deb-src.sources
if [ ! -f "$deb_src_list" ]; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    "${sudo_cmd[@]}" tee "$deb_src_list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

mkdir -p "$download_dir"
scratch="$(mktemp -d "$download_dir/fetching.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

if [ ! -f "$abseil_dir/.unpacked" ]; then
  echo "Fetching Debian's abseil source $abseil_version"
  (cd "$scratch" && apt-get source -qq "abseil=$abseil_version" >/dev/null)
  rm -rf "$abseil_dir"
  mv "$scratch"/abseil-*/ "$abseil_dir"
  touch "$abseil_dir/.unpacked"
fi
