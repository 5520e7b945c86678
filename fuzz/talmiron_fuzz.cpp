// Talmiron chart files decoded into both store kinds and appended.
#include <cstdint>

#include "aaf.h"
#include "fuzz_scratch.h"
#include "qck.h"
#include "talmiron_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzScratch scratch;
    static AAF aaf_store;
    static QCK qck_store;
    const std::string path = scratch.WriteInput("chart.hor", data, size);
    aaf_store.Clear();
    qck_store.Clear();
    if (ReadTalmironChart(path.c_str(), aaf_store)) {
        aaf_store.AppendRecord();
        aaf_store.ParseRecord();
    }
    if (ReadTalmironChart(path.c_str(), qck_store)) {
        qck_store.AppendRecord();
        qck_store.ParseRecord();
    }
    return 0;
}
