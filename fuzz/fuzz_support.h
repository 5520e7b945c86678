#pragma once
// What the store fuzz targets share: walking every record of an input, and
// requiring a written record to come back as the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Loads the input into the store and checks each record it holds, as the
// conversion run walks an input file; a cap keeps one input quick.
template <typename Store, typename Check>
void CheckEveryRecord(const uint8_t *data, size_t size, Store &input, Check check)
{
    if (!input.LoadFromBytes(reinterpret_cast<const char *>(data), size))
        return;
    int records = 0;
    do {
        input.ParseRecord();
        check(input);
    } while (input.NextRecord() && ++records < 10000);
}

// Aborts, so that the fuzzer keeps the input, when a written record does not
// come back as the same bytes.
inline void RequireSameRecord(const char *first, const char *second)
{
    if (std::strcmp(first, second) != 0) {
        std::fprintf(stderr, "record written:\n%s\nread back and written again:\n%s\n", first, second);
        std::abort();
    }
}
