// Talmiron chart files decoded into both store kinds and appended.
#include <cstdint>

#include "aaf.h"
#include "qck.h"
#include "talmiron_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so the stores are constructed once and carried over from input to input.
    static AAF aaf_store;
    static QCK qck_store;
    aaf_store.Clear();
    // Clearing nulls the cursor, so AppendRecord puts it on the new record, which ParseRecord then
    // reads.
    qck_store.Clear();
    if (DecodeTalmironChart(data, size, aaf_store)) {
        aaf_store.AppendRecord();
        aaf_store.ParseRecord();
    }
    if (DecodeTalmironChart(data, size, qck_store)) {
        qck_store.AppendRecord();
        qck_store.ParseRecord();
    }
    return 0;
}
