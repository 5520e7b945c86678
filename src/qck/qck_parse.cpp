#include "qck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "byte_scan.h"
#include "qck_layout.h"
#include "chart.h"

namespace {

// The fixed columns end where place and country begin.
constexpr int kFixedColumnsEnd = kQckLayout.place.first;
constexpr int kZoneHoursLimit = 14;

// Other programs pad the day and the year with spaces, so a space in a number
// column counts as 0; every other byte is taken at its face value, unchecked.
int DigitValue(unsigned char byte)
{
    return byte == ' ' ? 0 : byte - '0';
}

int LimitTo(int value, int limit, int replacement)
{
    return value > limit ? replacement : value;
}

// The fixed columns of one record. A line may be shorter than the columns:
// it ends at its first LF, CR or NUL, and a field reaching that end is absent,
// so nothing of the next line and nothing past the text's NUL is ever read.
class RecordColumns {
public:
    // `readable` is how many bytes from `record` on lie inside a text that
    // holds no NUL; 0 when that is not known.
    RecordColumns(const char *record, size_t readable)
        : bytes_(reinterpret_cast<const unsigned char *>(record)), end_(kFixedColumnsEnd),
          text_end_(readable > 0 ? bytes_ + readable : nullptr)
    {
        if (readable >= kFixedColumnsEnd) {
            // All the columns can be read, so the line ends are searched for
            // many bytes at a time.
            for (const char line_end : {'\n', '\r'})
                if (const void *found = std::memchr(bytes_, line_end, static_cast<size_t>(end_)))
                    end_ = static_cast<int>(static_cast<const unsigned char *>(found) - bytes_);
            return;
        }
        end_ = 0;
        while (end_ < kFixedColumnsEnd && !EndsLine(bytes_[end_]))
            ++end_;
    }

    bool Has(QckColumn field) const { return field.end() <= end_; }
    bool ReachesPlace() const { return end_ == kFixedColumnsEnd; }
    unsigned char At(int column) const { return bytes_[column]; }
    const unsigned char *From(int column) const { return bytes_ + column; }
    // The text's NUL when the record is known to lie in the text, else null.
    const unsigned char *TextEnd() const { return text_end_; }
    bool Holds(QckColumn field, char wanted) const { return Has(field) && At(field.first) == wanted; }

    // The digits of a field; 0 when the line ends before them.
    int Number(QckColumn field) const
    {
        if (!Has(field))
            return 0;
        int value = 0;
        for (int column = field.first; column < field.end(); ++column)
            value = value * 10 + DigitValue(bytes_[column]);
        return value;
    }

private:
    // Tested first against CR, so the common printable byte takes one branch.
    static bool EndsLine(unsigned char byte)
    {
        return byte <= '\r' && (byte == '\n' || byte == '\r' || byte == '\0');
    }

    const unsigned char *bytes_;
    int end_;
    const unsigned char *text_end_;
};

void ParseName(const RecordColumns &record, char *surname, char *forename)
{
    surname[0] = '\0';
    forename[0] = '\0';
    constexpr QckColumn kName = kQckLayout.name;
    if (!record.Has(kName))
        return;
    int last = kName.end() - 1;
    while (last > kName.first && record.At(last) == ' ')
        --last;
    // The surname runs to the first comma; each further comma starts the
    // forename afresh.
    const std::string_view name(reinterpret_cast<const char *>(record.From(kName.first)),
                                static_cast<size_t>(last - kName.first) + 1);
    const size_t first_comma = name.find(',');
    CopyTextField(surname, kChartTextSize, name.substr(0, first_comma));
    if (first_comma != std::string_view::npos)
        CopyTextField(forename, kChartTextSize, name.substr(name.rfind(',') + 1));
}

// The month by its name; 0 for a name that is none of them, which is read
// as January.
int ParseMonth(const RecordColumns &record, const char (&month_names)[12][4])
{
    constexpr QckColumn kMonth = kQckLayout.month;
    static_assert(kMonth.width == 3);
    if (!record.Has(kMonth))
        return 1;
    for (int index = 0; index < 12; ++index)
        if (record.At(kMonth.first) == static_cast<unsigned char>(month_names[index][0]) &&
            record.At(kMonth.first + 1) == static_cast<unsigned char>(month_names[index][1]) &&
            record.At(kMonth.first + 2) == static_cast<unsigned char>(month_names[index][2]))
            return index + 1;
    return 0;
}

// The lengths the AAF store brings days into: a QCK day is kept as written,
// but it is brought into its month on the way to every other target.
constexpr int32_t kMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int ParseYear(const RecordColumns &record)
{
    constexpr QckColumn kYear = kQckLayout.year;
    if (!record.Has(kYear))
        return 0;
    // Space-padded years ("  -44") carry the sign in any of the five columns.
    bool negative = false;
    int value = 0;
    for (int column = kYear.first; column < kYear.end(); ++column) {
        const unsigned char byte = record.At(column);
        if (byte == '-')
            negative = true;
        if (column > kYear.first)
            value = value * 10 + (byte == '-' ? 0 : DigitValue(byte));
    }
    return negative ? -value : value;
}

double ParseClockTime(const RecordColumns &record, ChartReadNotes *notes)
{
    const int input_hours = record.Number(kQckLayout.hours);
    // The column holds the 12-hour clock; an hour past 12 is brought into it.
    if (notes && input_hours > 12) {
        notes->clock_time_past_day = true;
        notes->input_hours = input_hours;
    }
    int hours = LimitTo(input_hours, 12, 11);
    // On the 12-hour clock noon and midnight are written with hour 12.
    if (hours == 12)
        hours = 0;
    const int minutes = LimitTo(record.Number(kQckLayout.minutes), 59, 59);
    const int seconds = LimitTo(record.Number(kQckLayout.seconds), 59, 59);
    if (record.Holds(kQckLayout.meridiem, 'P'))
        hours += 12;
    return hours + minutes * kMinute + seconds * kSecond;
}

double ParseZone(const RecordColumns &record, ChartReadNotes *notes)
{
    const double sign = record.Holds(kQckLayout.zone_sign, '-') ? -1.0 : 1.0;
    // Zones reach 14 hours east (Kiribati), and a New Zealand summer clock
    // is written 13 hours east.
    const int input_hours = record.Number(kQckLayout.zone_hours);
    const int hours = LimitTo(input_hours, kZoneHoursLimit, 11);
    const int minutes = LimitTo(record.Number(kQckLayout.zone_minutes), 59, 59);
    if (notes && input_hours > kZoneHoursLimit) {
        notes->zone_out_of_range = true;
        notes->input_zone = sign * (input_hours + minutes * kMinute);
    }
    return sign * (hours + minutes * kMinute);
}

// Degrees beyond the limit are noted in the notes' `out_of_range` and
// `input_degrees` before they are brought into range.
inline double ParseAngle(const RecordColumns &record, const QckAngleColumns &columns, int degree_limit,
                         char negative_letter, ChartReadNotes *notes, bool ChartReadNotes::*out_of_range,
                         int32_t ChartReadNotes::*input_degrees)
{
    const int input = record.Number(columns.degrees);
    if (notes && input > degree_limit) {
        notes->*out_of_range = true;
        notes->*input_degrees = input;
    }
    const int degrees = LimitTo(input, degree_limit, degree_limit - 1);
    const double sign = record.Holds(columns.hemisphere, negative_letter) ? -1.0 : 1.0;
    const int minutes = LimitTo(record.Number(columns.minutes), 59, 59);
    const int seconds = LimitTo(record.Number(columns.seconds), 59, 59);
    return sign * (degrees + minutes * kMinute + seconds * kSecond);
}

// Copies [first, last) into a chart text; returns the number of bytes stored.
size_t StoreText(char *field, const unsigned char *first, const unsigned char *last)
{
    return CopyTextField(field, kChartTextSize,
                         std::string_view(reinterpret_cast<const char *>(first), static_cast<size_t>(last - first)));
}

// Place and country run from their column to the first control byte; a comma
// starts the country afresh, so the text after the last comma wins. The
// trailing spaces of the last field are dropped.
void ParsePlace(const RecordColumns &record, char *place, char *country)
{
    place[0] = '\0';
    country[0] = '\0';
    if (!record.ReachesPlace())
        return;
    const unsigned char *const start = record.From(kQckLayout.place.first);
    const unsigned char *stop = start;
    if (record.TextEnd()) {
        stop = FindByteBelow(start, record.TextEnd(), 32);
    } else {
        while (*stop >= 32)
            ++stop;
    }
    const auto *const first_comma =
        static_cast<const unsigned char *>(std::memchr(start, ',', static_cast<size_t>(stop - start)));
    char *last_field = place;
    const unsigned char *last_start = start;
    if (first_comma) {
        StoreText(place, start, first_comma);
        last_start = stop;
        while (last_start[-1] != ',')
            --last_start;
        last_field = country;
    }
    size_t length = StoreText(last_field, last_start, stop);
    while (length > 0 && last_field[length - 1] == ' ')
        --length;
    last_field[length] = '\0';
}

// The text holds no NUL before its end: Load ends it at the first one, and
// appended records carry none. 0, not known, for a line outside the text.
size_t Readable(const char *record, const char *text, const char *text_end)
{
    return record >= text && record < text_end ? static_cast<size_t>(text_end - record) : 0;
}

}  // namespace

void ParseQckRecord(const char *record_start, size_t readable, const char (&month_names)[12][4], Chart &chart,
                    ChartReadNotes *read_notes)
{
    if (read_notes)
        read_notes->Clear();
    chart.julian_day = 0.0;
    chart.dst_code = 0;
    chart.sex = 'M';

    const RecordColumns record(record_start, readable);
    ParseName(record, chart.surname, chart.forename);
    const int month = ParseMonth(record, month_names);
    chart.month = month == 0 ? 1 : month;
    chart.day = record.Number(kQckLayout.day);
    if (read_notes && record.Has(kQckLayout.day))
        read_notes->NoteDate(chart.day, month, kMonthLength);
    chart.year = ParseYear(record);
    chart.gregorian = QckYearIsGregorian(chart.year) ? 1 : 0;
    chart.clock_time = ParseClockTime(record, read_notes);
    chart.zone = ParseZone(record, read_notes);
    chart.longitude = ParseAngle(record, kQckLayout.longitude, 180, 'W', read_notes,
                                 &ChartReadNotes::longitude_out_of_range, &ChartReadNotes::input_longitude_degrees);
    chart.latitude = ParseAngle(record, kQckLayout.latitude, 90, 'S', read_notes,
                                &ChartReadNotes::latitude_out_of_range, &ChartReadNotes::input_latitude_degrees);
    ParsePlace(record, chart.place, chart.country);
}

bool QckLineNamesAMonth(const char *record, size_t readable, const char (&month_names)[12][4])
{
    const RecordColumns columns(record, readable);
    return columns.Has(kQckLayout.month) && ParseMonth(columns, month_names) != 0;
}

void QCK::ParseRecord()
{
    if (!cursor())
        return;
    ParseQckRecord(cursor(), Readable(cursor(), text(), text() + text_length()), month_names, *this, &read_notes);
}

std::string_view QCK::LineBytesReadAs(const char (&month_names)[12][4]) const
{
    const long long left = BytesLeftFrom(cursor());
    if (left <= 0 || std::memcmp(month_names, this->month_names, sizeof month_names) != 0)
        return {};
    const char *const text_end = cursor() + left;
    const char *const next = NextQckLine(cursor(), text_end);
    return std::string_view(cursor(), static_cast<size_t>((next ? next : text_end) - cursor()));
}
