// The CSV, NUM and Morinus exports of a store filled from fuzzed AAF text,
// composed in memory through the same code that writes the files. Each CSV
// and NUM export runs twice, in pieces of 97 bytes on two threads (every
// text over 194 bytes) and record by record, and both must give as many
// bytes. The input's length picks the code page of the Morinus export.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "aaf.h"
#include "file_layer.h"
#include "fuzz_scratch.h"
#include "line_formats.h"
#include "targets.h"

namespace {

unsigned long long ExportedBytes(AAF &store, const LineFormat &format, const char *path, size_t chunk_bytes,
                                 const files::OutputsInMemory &outputs)
{
    const unsigned long long before = outputs.committed_bytes();
    const uint8_t calendar = store.gregorian;
    store.export_chunk_bytes = chunk_bytes;
    const bool saved = store.SaveLines(path, format);
    store.gregorian = calendar;
    return saved ? outputs.committed_bytes() - before : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzScratch scratch;
    static files::OutputsInMemory outputs;
    static AAF store;
    const std::string path = scratch.WriteInput("input.aaf", data, size);
    if (!store.Load(path.c_str()))
        return 0;
    const int code_pages[] = {1250, 1251, 1252, 1253, 1254, 1257};
    const std::string out = scratch.PathOf("out");
    for (const LineFormat *format : {&kCsvLines, &kNumLines}) {
        if (ExportedBytes(store, *format, out.c_str(), 97, outputs) !=
            ExportedBytes(store, *format, out.c_str(), 0, outputs)) {
            std::fprintf(stderr, "the two-thread export differs from the record-by-record one\n");
            std::abort();
        }
    }
    WriteMorinusFolder(store, scratch.PathOf("charts"), code_pages[size % std::size(code_pages)]);
    return 0;
}
