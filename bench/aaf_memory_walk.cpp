// Writes an AAF database of a given size, or loads one and walks its records
// and reports the peak resident memory: the program behind aaf_memory.sh.
//   aaf_memory_walk write FILE BYTES
//   aaf_memory_walk walk FILE

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

#include "aaf.h"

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
        while (store.text_length() < bytes)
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
                store.capacity(), usage.ru_maxrss / 1024.0);
    return 0;
}
