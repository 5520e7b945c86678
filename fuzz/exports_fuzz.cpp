// The CSV, NUM and Morinus exports of a store filled from fuzzed AAF text,
// composed in memory through the same code that writes the files. Each CSV
// and NUM export runs twice, in pieces of 97 bytes on two threads (every
// text over 194 bytes) and record by record, and both must give the same
// bytes. The input's length picks the code page of the Morinus charts, each
// composed as the folder writer composes its files, with its file name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "aaf.h"
#include "files.h"
#include "chart.h"
#include "clean_file_name.h"
#include "encodings.h"
#include "line_formats.h"
#include "morinus_writer.h"

namespace {

const std::string &ExportedBytes(AAF &store, const LineFormat &format, size_t chunk_bytes, files::MemorySink &sink)
{
    const uint8_t calendar = store.gregorian;
    sink.Clear();
    store.SaveLines(sink, format, chunk_bytes);
    store.gregorian = calendar;
    return sink.bytes();
}

void ComposeMorinusCharts(AAF &store, const UpperHalf &page)
{
    static char chart_file[kMorinusChartBufferSize];
    store.Rewind();
    do {
        store.ParseRecord();
        CleanFileName(std::string(FieldText(store.surname)) + ' ' + std::string(FieldText(store.forename)));
        ComposeMorinusChart(store, FieldText(store.notes), page, chart_file);
    } while (store.NextRecord());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static AAF store;
    static files::MemorySink in_pieces;
    static files::MemorySink record_by_record;
    if (!store.LoadFromBytes(reinterpret_cast<const char *>(data), size))
        return 0;
    const int code_pages[] = {1250, 1251, 1252, 1253, 1254, 1257};
    for (const LineFormat *format : {&kCsvLines, &kNumLines}) {
        if (ExportedBytes(store, *format, 97, in_pieces) != ExportedBytes(store, *format, 0, record_by_record)) {
            std::fprintf(stderr, "the two-thread export differs from the record-by-record one\n");
            std::abort();
        }
    }
    ComposeMorinusCharts(store, *CodePageUpperHalf(code_pages[size % std::size(code_pages)]));
    return 0;
}
