#include "talmiron_reader.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "aaf.h"
#include "chart.h"
#include "files.h"
#include "qck.h"
#include "talmiron_layout.h"

namespace {

constexpr size_t kRecordSize = kTalmironLayout.record_size;
// The last field lies inside the record.
static_assert(kTalmironLayout.sex_code < static_cast<int>(kRecordSize));

enum class TargetFamily { Aaf, Qck };

bool IsTalmironRecord(const unsigned char *bytes, size_t size)
{
    constexpr TalmironText kSignature = kTalmironLayout.signature;
    return size >= kRecordSize &&
           std::memcmp(bytes + kSignature.offset, kTalmironSignature, kSignature.size) == 0;
}

bool ReadRecord(const char *path, unsigned char (&record)[kRecordSize])
{
    files::InputFile file;
    if (!path || !file.Open(path))
        return false;
    const size_t got = file.Read(record, kRecordSize);
    file.Close();
    return IsTalmironRecord(record, got);
}


// The family name runs to the first blank, comma or semicolon; the given
// names keep the rest, their commas turned into blanks.
void SplitName(const unsigned char *name, int length, Chart &chart)
{
    char *field = chart.surname;
    int filled = 0;
    bool in_forename = false;
    for (int index = 0; index < length; ++index) {
        char byte = static_cast<char>(name[index]);
        if (!in_forename && (byte == ' ' || byte == ',' || byte == ';')) {
            field[filled] = '\0';
            field = chart.forename;
            filled = 0;
            in_forename = true;
            continue;
        }
        if (in_forename && byte == ',')
            byte = ' ';
        field[filled++] = byte;
    }
    field[filled] = '\0';
}

// Every comma starts the country afresh and swallows one blank after it, so
// "Szeged, Csongrad, Hungary" gives Szeged and Hungary.
void SplitPlace(const unsigned char *text, int length, Chart &chart)
{
    char *field = chart.place;
    int filled = 0;
    for (int index = 0; index < length; ++index) {
        if (text[index] != ',') {
            field[filled++] = static_cast<char>(text[index]);
            continue;
        }
        field[filled] = '\0';
        field = chart.country;
        filled = 0;
        if (index + 1 < length && text[index + 1] == ' ')
            ++index;
    }
    field[filled] = '\0';
}

int ClockSeconds(const unsigned char (&record)[kRecordSize], TargetFamily family)
{
    if (record[kTalmironLayout.seconds_marker] != '@')
        return 0;
    const int code = record[kTalmironLayout.seconds_code];
    int seconds = (code * code) >> 7;
    // The AAF family of targets has always read codes above 72 seven seconds
    // later than QCK; both are kept so existing conversions stay the same.
    if (family == TargetFamily::Aaf && seconds > 40)
        seconds += 7;
    return seconds;
}

// The text of a field ends at its first NUL or at the field's end.
int TextLength(const unsigned char (&record)[kRecordSize], TalmironText field)
{
    int length = 0;
    while (length < field.size && record[field.offset + length] != 0)
        ++length;
    return length;
}

// Fills a chart already reset to its defaults.
void DecodeRecord(const unsigned char (&record)[kRecordSize], TargetFamily family, Chart &chart)
{
    constexpr const TalmironLayout &layout = kTalmironLayout;
    SplitName(record + layout.name.offset, TextLength(record, layout.name), chart);
    SplitPlace(record + layout.place.offset, TextLength(record, layout.place), chart);

    // The chart counts zones positive to the west.
    chart.zone = (record[layout.zone_hours] + record[layout.zone_minutes] * kMinute) *
                 (record[layout.zone_west] != 0 ? 1.0 : -1.0);
    chart.gregorian = record[layout.gregorian_flag] != 0 ? 1 : 0;
    const unsigned char sex_code = record[layout.sex_code];
    chart.sex = sex_code == 0 ? 'E' : sex_code == 1 ? 'M' : 'F';

    const unsigned char time_kind = record[layout.time_kind];
    chart.dst_code = time_kind == 1 ? -1 : 0;
    if (time_kind == 0)
        chart.zone = 0.0;   // the clock time is universal time

    chart.year = static_cast<int16_t>(static_cast<uint16_t>(record[layout.year] |
                                                            (record[layout.year + 1] << 8)));
    chart.month = record[layout.month];
    chart.day = record[layout.day];

    chart.clock_time = record[layout.clock_hours] + record[layout.clock_minutes] * kMinute +
                       ClockSeconds(record, family) * kSecond;
    chart.latitude = (record[layout.latitude_degrees] + record[layout.latitude_minutes] * kMinute) *
                     (record[layout.latitude_south] != 0 ? -1.0 : 1.0);
    chart.longitude = (record[layout.longitude_degrees] + record[layout.longitude_minutes] * kMinute) *
                      (record[layout.longitude_west] != 0 ? -1.0 : 1.0);
}

template <typename Store>
void DecodeInto(const unsigned char (&record)[kRecordSize], Store &store)
{
    // Every value is taken as the record holds it and no text is recoded,
    // so the notes, cleared with the chart, stay empty.
    store.ResetChart();
    DecodeRecord(record, std::is_same_v<Store, AAF> ? TargetFamily::Aaf : TargetFamily::Qck, store);
}

template <typename Store>
bool DecodeBytes(const unsigned char *bytes, size_t size, Store &store)
{
    if (!IsTalmironRecord(bytes, size))
        return false;
    unsigned char record[kRecordSize];
    std::memcpy(record, bytes, kRecordSize);
    DecodeInto(record, store);
    return true;
}

template <typename Store>
bool ReadChart(const char *path, Store &store)
{
    unsigned char record[kRecordSize];
    if (!ReadRecord(path, record))
        return false;
    DecodeInto(record, store);
    return true;
}

}  // namespace

bool ReadTalmironChart(const char *path, AAF &store)
{
    return ReadChart(path, store);
}

bool ReadTalmironChart(const char *path, QCK &store)
{
    return ReadChart(path, store);
}

bool DecodeTalmironChart(const unsigned char *bytes, size_t size, AAF &store)
{
    return DecodeBytes(bytes, size, store);
}

bool DecodeTalmironChart(const unsigned char *bytes, size_t size, QCK &store)
{
    return DecodeBytes(bytes, size, store);
}
