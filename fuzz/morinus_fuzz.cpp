// Morinus chart files: every pickled value the reader finds, then the chart
// in a code page that the first byte picks, appended to an AAF store and
// exported again as a Morinus chart.
#include <cstdint>
#include <cstring>

#include "aaf.h"
#include "chart_copy.h"
#include "chart.h"
#include "encodings.h"
#include "morinus_chart.h"
#include "morinus_writer.h"
#include "pickle_values.h"

namespace {

template <size_t Size>
void RequireEnded(const char (&field)[Size])
{
    if (strnlen(field, Size) == Size)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static AAF store;
    static MorinusChart chart;
    static char record[kMorinusChartBufferSize];
    if (size == 0)
        return 0;
    const int code_pages[] = {1250, 1251, 1252, 1253, 1254, 1257};
    const UpperHalf &page = *CodePageUpperHalf(code_pages[data[0] % 6]);
    ++data;
    --size;

    PickleReader reader(data, size);
    PickleValue value;
    while (reader.ReadValue(value)) {
        if ((value.kind == PickleValue::Kind::Unicode || value.kind == PickleValue::Kind::Bytes) && !value.text)
            __builtin_trap();
    }

    if (!DecodeMorinusChart(data, size, page, chart))
        return 0;
    RequireEnded(chart.chart.surname);
    RequireEnded(chart.chart.forename);
    RequireEnded(chart.chart.place);
    RequireEnded(chart.chart.country);
    RequireEnded(chart.notes);
    store.Clear();
    CopyChart(chart, store);
    store.AppendRecord();
    store.ParseRecord();
    ComposeMorinusChart(store, FieldText(store.notes), page, record);
    return 0;
}
