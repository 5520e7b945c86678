#!/usr/bin/env bash
# Runs apt-get on package lists of a folder's own: the mirrors and suites of
# the machine's Debian sources (/etc/apt/sources.list.d/debian.sources, else
# /etc/apt/sources.list) with the types given, the lists kept in the folder
# and updated first, and the folder as apt's cache. The machine's sources,
# lists and cache are only read, never written, so it is for downloading
# (apt-get source, apt-get download), not for installing.
#   debian-apt.sh <folder> <deb|deb-src> <apt-get argument>...
set -euo pipefail
folder="$(mkdir -p "$1" && cd "$1" && pwd)"
types="$2"
shift 2

mkdir -p "$folder/sources.list.d" "$folder/state/lists/partial" "$folder/cache/archives/partial"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed -E "s/^Types:.*/Types: $types/" /etc/apt/sources.list.d/debian.sources \
    >"$folder/sources.list.d/debian.sources"
elif [ -f /etc/apt/sources.list ]; then
  sed -n -E "s/^deb(-src)?[[:space:]]+/$types /p" /etc/apt/sources.list | sort -u \
    >"$folder/sources.list.d/debian.list"
else
  echo "No Debian sources in /etc/apt to take the mirrors from" >&2
  exit 1
fi

options=(
  -o "Dir::Etc::SourceList=$folder/sources.list"
  -o "Dir::Etc::SourceParts=$folder/sources.list.d"
  -o "Dir::State=$folder/state"
  -o "Dir::Cache=$folder/cache"
)
# As root, apt downloads as its user _apt, which cannot write into a private
# folder; the files are checked against the signed lists either way.
if [ "$(id -u)" -eq 0 ]; then
  options+=(-o APT::Sandbox::User=root)
fi
apt-get "${options[@]}" -qq update
apt-get "${options[@]}" "$@"
