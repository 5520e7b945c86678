#include "talmiron_reader.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "aaf.h"
#include "chart.h"
#include "file_layer.h"
#include "qck.h"
#include "sexagesimal.h"

namespace {

constexpr size_t kRecordSize = 200;
constexpr char kSignature[] = "TALMIRON v4.0 Horoscope File";
constexpr size_t kSignatureLength = sizeof kSignature - 1;

// Byte offsets of the fields in the 200-byte record.
constexpr int kNameText = 32, kNameSize = 70;
constexpr int kLongitudeDegrees = 102, kLongitudeWest = 103, kLongitudeMinutes = 104;
constexpr int kLatitudeDegrees = 113, kLatitudeSouth = 114, kLatitudeMinutes = 115;
constexpr int kTimeKind = 124, kZoneHours = 125, kZoneMinutes = 126, kZoneWest = 127;
constexpr int kGregorianFlag = 128, kDateYear = 129, kDateMonth = 131, kDateDay = 132;
constexpr int kTimeHours = 133, kTimeMinutes = 134;
constexpr int kSecondsCode = 141, kSecondsMarker = 142;
constexpr int kPlaceText = 143, kPlaceSize = 31;
constexpr int kSexCode = 174;


enum class TargetFamily { Aaf, Qck };

bool IsTalmironRecord(const unsigned char *bytes, size_t size)
{
    return size >= kRecordSize && std::memcmp(bytes, kSignature, kSignatureLength) == 0;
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

// The text of a field ends at its first NUL or at the field's end.
int TextLength(const unsigned char *field, int size)
{
    int length = 0;
    while (length < size && field[length] != 0)
        ++length;
    return length;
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
    if (record[kSecondsMarker] != '@')
        return 0;
    const int code = record[kSecondsCode];
    int seconds = (code * code) >> 7;
    // The AAF family of targets has always read codes above 72 seven seconds
    // later than QCK; both are kept so existing conversions stay the same.
    if (family == TargetFamily::Aaf && seconds > 40)
        seconds += 7;
    return seconds;
}

// Fills a chart already reset to its defaults.
void DecodeRecord(const unsigned char (&record)[kRecordSize], TargetFamily family, Chart &chart)
{
    SplitName(record + kNameText, TextLength(record + kNameText, kNameSize), chart);
    SplitPlace(record + kPlaceText, TextLength(record + kPlaceText, kPlaceSize), chart);

    // The chart counts zones positive to the west.
    chart.zone = (record[kZoneHours] + record[kZoneMinutes] * kMinute) *
                 (record[kZoneWest] != 0 ? 1.0 : -1.0);
    chart.gregorian = record[kGregorianFlag] != 0 ? 1 : 0;
    const unsigned char sex_code = record[kSexCode];
    chart.sex = sex_code == 0 ? 'E' : sex_code == 1 ? 'M' : 'F';

    const unsigned char time_kind = record[kTimeKind];
    chart.dst_code = time_kind == 1 ? -1 : 0;
    if (time_kind == 0)
        chart.zone = 0.0;   // the clock time is universal time

    chart.year = static_cast<int16_t>(static_cast<uint16_t>(record[kDateYear] |
                                                            (record[kDateYear + 1] << 8)));
    chart.month = record[kDateMonth];
    chart.day = record[kDateDay];

    chart.clock_time = record[kTimeHours] + record[kTimeMinutes] * kMinute +
                       ClockSeconds(record, family) * kSecond;
    chart.latitude = (record[kLatitudeDegrees] + record[kLatitudeMinutes] * kMinute) *
                     (record[kLatitudeSouth] != 0 ? -1.0 : 1.0);
    chart.longitude = (record[kLongitudeDegrees] + record[kLongitudeMinutes] * kMinute) *
                      (record[kLongitudeWest] != 0 ? -1.0 : 1.0);
}

template <typename Store>
void DecodeInto(const unsigned char (&record)[kRecordSize], Store &store)
{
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
