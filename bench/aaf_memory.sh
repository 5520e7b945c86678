#!/usr/bin/env bash
# Peak resident memory of loading and walking a 100 MB AAF file: the store's
# block plus a constant amount. Usage: bench/aaf_memory.sh <build folder>
set -euo pipefail

source_folder="$(cd "$(dirname "$0")/.." && pwd)"
build_folder="${1:?usage: $0 <build folder>}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/walk.cpp" <<'PROGRAM'
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

#include "aaf/aaf.h"

int main(int argc, char **argv)
{
    AAF store;
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) {
        const long long bytes = std::atoll(argv[3]);
        std::strcpy(store.surname, "Surname");
        std::strcpy(store.forename, "Forename");
        std::strcpy(store.place, "Budapest");
        std::strcpy(store.country, "Hungary");
        store.julian_day = 2441016.0625;
        while (store.text_length < bytes)
            store.AppendRecord();
        return store.SaveAaf(argv[2]) ? 0 : 1;
    }
    if (argc != 3 || !store.Load(argv[2]))
        return 1;
    long long records = 0;
    do {
        store.ParseRecord();
        ++records;
    } while (store.NextRecord());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("records %lld, block %d bytes, peak resident %.1f MB\n", records,
                store.capacity, usage.ru_maxrss / 1024.0);
    return 0;
}
PROGRAM

c++ -std=c++20 -O2 -I"$source_folder" "$work/walk.cpp" "$build_folder/aaf/libkelmora_aaf.a" -o "$work/walk"
"$work/walk" write "$work/database.aaf" 104857600
echo "file: $(stat -c %s "$work/database.aaf") bytes"
/usr/bin/time -f "maximum resident set size: %M KB" "$work/walk" walk "$work/database.aaf"
