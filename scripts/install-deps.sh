#!/usr/bin/env bash
# Installs the Debian packages that building and testing Kelmora need, only
# those that are missing. Run as root (or with sudo available).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config libabsl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  qt6-base-dev libgl-dev fonts-liberation xvfb xauth
  python3 locales time
  clang libfuzzer-14-dev libclang-rt-14-dev
  dpkg-dev desktop-file-utils shared-mime-info
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# A decimal-comma locale for the tests that check numbers ignore the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
