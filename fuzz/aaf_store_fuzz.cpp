// AAF: Load, walk, ParseRecord, AppendRecord, and the written record parsed
// again. A chart whose texts the format can carry must come back to the same
// bytes after one round.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "aaf.h"
#include "fuzz_support.h"

namespace {

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A text the record can carry: no separator, no line end, and no tag that a
// reader searching for the B line or the next record would stop at.
bool CarriedText(const char *text)
{
    if (std::strstr(text, "#A93") || std::strstr(text, "#B93"))
        return false;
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

// Appends the store's chart as its only record, keeps the record's text and
// reads it back.
void WriteAndReadBack(AAF &store, char *written)
{
    store.Clear();
    if (!store.AppendRecord())
        std::abort();
    if (store.text_length() >= kAafRecordBufferSize)
        std::abort();
    std::memcpy(written, store.text(), static_cast<size_t>(store.text_length()) + 1);
    store.Rewind();
    store.ParseRecord();
}

// A chart read back from its record equals the chart written, to the second
// of time and the minute of arc the record carries.
void CheckSameChart(const AAF &written, const AAF &read)
{
    if (std::strcmp(written.surname, read.surname) != 0 || std::strcmp(written.forename, read.forename) != 0 ||
        std::strcmp(written.place, read.place) != 0 || std::strcmp(written.country, read.country) != 0 ||
        std::strcmp(written.notes, read.notes) != 0 || written.sex != read.sex ||
        written.dst_code != read.dst_code)
        Fail("chart read back: texts, sex or daylight-saving code differ");
    if (written.month != 0 && (written.day != read.day || written.month != read.month ||
                             (written.year >= -9999 && written.year <= 9999 && written.year != read.year)))
        Fail("chart read back: date differs");
    // Local mean time is written with the zone of its longitude.
    const double written_zone = written.dst_code == -1 ? LocalMeanTimeZone(written.longitude) : written.zone;
    if (std::fabs(written.clock_time - read.clock_time) > 1.0 / 3600 ||
        std::fabs(written.latitude - read.latitude) > 1.0 / 60 ||
        std::fabs(written.longitude - read.longitude) > 1.0 / 60 ||
        std::fabs(written_zone - read.zone) > 1.0 / 60)
        Fail("chart read back: time or coordinates differ");
    if (std::isfinite(written.julian_day) &&
        std::fabs(written.julian_day - read.julian_day) > 1e-12 * std::fabs(written.julian_day))
        Fail("chart read back: Julian day differs");
}

// The record written from a chart read back is a fixed point. (The first
// record need not be: a western longitude of less than half an arc minute is
// written "00W00", which reads back as -0.0 and is then written "00E00".)
void CheckRoundTrip(const AAF &input, AAF &output)
{
    if (!FormatCanCarry(input))
        return;
    static char first[kAafRecordBufferSize];
    static char second[kAafRecordBufferSize];
    CopyChart(input, output);
    WriteAndReadBack(output, first);
    CheckSameChart(input, output);
    WriteAndReadBack(output, first);
    WriteAndReadBack(output, second);
    RequireSameRecord(first, second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static AAF input;
    static AAF output;
    CheckEveryRecord(data, size, input, [](const AAF &chart) { CheckRoundTrip(chart, output); });
    return 0;
}
