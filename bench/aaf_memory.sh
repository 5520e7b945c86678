#!/usr/bin/env bash
# Peak resident memory of loading and walking a 100 MB AAF file: the store's
# block plus a constant amount. Usage: bench/aaf_memory.sh <build folder>
set -euo pipefail

build_folder="${1:?usage: $0 <build folder>}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

walk="$build_folder/bench/aaf_memory_walk"
"$walk" write "$work/database.aaf" 104857600
echo "file: $(stat -c %s "$work/database.aaf") bytes"
/usr/bin/time -f "maximum resident set size: %M KB" "$walk" walk "$work/database.aaf"
