#!/usr/bin/env bash
# Runs a command with the host's time-zone files out of reach, to show that
# the program answers from the zones it carries: in a mount namespace of its
# own, an empty folder lies over /usr/share/zoneinfo (and so under
# /etc/localtime), and TZDIR names a folder that does not exist. Under Wine
# the host's files are the drive Z:, hidden the same way.
#   without_host_zoneinfo.sh <command> [argument]...
set -euo pipefail
namespace=(unshare --mount --propagation private)
if [ "$(id -u)" -ne 0 ]; then
  namespace=(unshare --user --map-root-user --mount --propagation private)
fi
exec "${namespace[@]}" bash -c '
  set -euo pipefail
  mount -t tmpfs -o ro hidden-zoneinfo /usr/share/zoneinfo
  if [ -n "$(ls -A /usr/share/zoneinfo)" ]; then
    echo "the host zoneinfo is still visible" >&2
    exit 1
  fi
  TZDIR=/nonexistent/zoneinfo exec "$@"' run "$@"
