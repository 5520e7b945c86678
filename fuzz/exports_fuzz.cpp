// The CSV, NUM and Morinus exports of a store filled from fuzzed AAF text.
#include <cstdint>

#include "aaf.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzScratch scratch;
    static AAF store;
    const std::string path = scratch.WriteInput("input.aaf", data, size);
    if (!store.Load(path.c_str()))
        return 0;
    store.SaveCsv(scratch.PathOf("out.csv").c_str());
    store.SaveNum(scratch.PathOf("out.num").c_str());
    store.SaveHor(scratch.PathOf("charts").c_str());
    scratch.Empty();
    return 0;
}
