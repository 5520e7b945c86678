// AAF: Load, walk, ParseRecord, AppendRecord, and the written record parsed
// again. A chart whose texts the format can carry must come back to the same
// bytes after one round.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "aaf/aaf.h"
#include "fuzz/fuzz_scratch.h"

namespace {

bool CarriedText(const char *text)
{
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
        if (*p < 32 || *p == ',')
            return false;
    return true;
}

bool FormatCanCarry(const AAF &chart)
{
    const unsigned char sex = static_cast<unsigned char>(chart.sex);
    return CarriedText(chart.surname) && CarriedText(chart.forename) && CarriedText(chart.place) &&
           CarriedText(chart.country) && sex >= 32 && sex != ',';
}

void CopyChart(const AAF &from, AAF &to)
{
    static_cast<Chart &>(to) = static_cast<const Chart &>(from);
    std::memcpy(to.notes, from.notes, sizeof to.notes);
}

void CheckRoundTrip(AAF &input, AAF &output)
{
    if (!FormatCanCarry(input))
        return;
    static char first[kAafRecordBufferSize];
    static char second[kAafRecordBufferSize];
    output.Clear();
    CopyChart(input, output);
    if (!output.AppendRecord())
        std::abort();
    output.FormatRecord(first);
    output.Rewind();
    output.ParseRecord();
    output.FormatRecord(second);
    if (std::strcmp(first, second) != 0)
        std::abort();
    // Names, date and the notes come back unchanged; numbers to the second or
    // minute the record carries.
    if (std::strcmp(input.surname, output.surname) != 0 || std::strcmp(input.forename, output.forename) != 0 ||
        std::strcmp(input.place, output.place) != 0 || std::strcmp(input.country, output.country) != 0 ||
        std::strcmp(input.notes, output.notes) != 0 || input.sex != output.sex ||
        input.dst_code != output.dst_code)
        std::abort();
    if (input.month != 0 && (input.day != output.day || input.month != output.month ||
                             (input.year >= -9999 && input.year <= 9999 && input.year != output.year)))
        std::abort();
    if (std::fabs(input.clock_time - output.clock_time) > 1.0 / 3600 ||
        std::fabs(input.latitude - output.latitude) > 1.0 / 60 ||
        std::fabs(input.longitude - output.longitude) > 1.0 / 60 ||
        std::fabs(input.zone - output.zone) > 1.0 / 60)
        std::abort();
    if (std::isfinite(input.julian_day) &&
        std::fabs(input.julian_day - output.julian_day) > 1e-12 * std::fabs(input.julian_day))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzScratch scratch;
    static AAF input;
    static AAF output;
    const std::string path = scratch.WriteInput("input.aaf", data, size);
    if (!input.Load(path.c_str()))
        return 0;
    int records = 0;
    do {
        input.ParseRecord();
        CheckRoundTrip(input, output);
    } while (input.NextRecord() && ++records < 10000);
    return 0;
}
