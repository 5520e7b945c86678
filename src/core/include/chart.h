#pragma once
// The chart: its members, what its reader noted, its texts, and the rules of
// its numbers (calendars, degrees and their texts), with the line formats
// that write one chart per line.

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// ==========================================================================
// The chart
// ==========================================================================

// The members of one chart, common to the AAF and QCK stores. Each store
// derives from Chart so that its chart reads as plain members of the store
// (`store.surname`, `store.clock_time`); the AAF store adds `notes`.

constexpr int kChartTextSize = 256;   // 255 characters and a NUL
constexpr int kNotesSize = 4096;      // 4095 characters and a NUL

struct Chart {
    char surname[kChartTextSize];
    char forename[kChartTextSize];
    char place[kChartTextSize];
    char country[kChartTextSize];
    double clock_time;    // local clock time in decimal hours
    double latitude;      // degrees, north positive
    double longitude;     // degrees, east positive
    double zone;          // hours, WEST positive: Central European Time is -1.0
    double julian_day;    // 0.0 when none is given
    int32_t dst_code;     // 0, 30, 60, 120 minutes; -1 local mean time
    int32_t year;
    int32_t month;
    int32_t day;
    uint8_t gregorian;    // 1 Gregorian, 0 Julian
    char sex;             // 'M', 'F', 'E' or '*'
};

// The zone of a chart in local mean time (`dst_code` -1): the sun's own time
// at the place, an hour for every 15 degrees of longitude, west positive like
// `zone`.
inline double LocalMeanTimeZone(double longitude)
{
    return -(longitude * (1.0 / 15.0));
}

// That zone where a format's zone field has to carry it: rounded to the
// whole minute the field holds, not cut (Lincoln's 5 h 42 min 56 s is
// written 5 h 43 min), since readers take no seconds there.
inline double LocalMeanTimeZoneToTheMinute(double longitude)
{
    return std::round(LocalMeanTimeZone(longitude) * 60.0) / 60.0;
}

// How far daylight saving puts the clock ahead of its zone, in hours: the
// codes 30, 60 and 120; none for 0, for local mean time and for codes that no
// format names.
inline double DaylightSavingHours(int32_t dst_code)
{
    return dst_code == 30 || dst_code == 60 || dst_code == 120 ? dst_code / 60.0 : 0.0;
}

// Sets every member to its default; the stores differ only in the default sex.
void ResetChartMembers(Chart &chart, char default_sex);

// Copies `text` into a fixed field of `size` bytes, cut at size - 1 bytes,
// and ends it with a NUL; returns the bytes stored. Every copy of a text
// into a chart's field goes through here. An empty view may hold a null
// pointer, which memcpy must not be given even for no bytes.
inline size_t CopyTextField(char *field, size_t size, std::string_view text)
{
    if (size == 0)
        return 0;
    const size_t length = text.size() < size - 1 ? text.size() : size - 1;
    if (length > 0)
        std::memcpy(field, text.data(), length);
    field[length] = '\0';
    return length;
}

template <size_t Size>
size_t CopyTextField(char (&field)[Size], std::string_view text)
{
    return CopyTextField(field, Size, text);
}

// ==========================================================================
// What a reader noted
// ==========================================================================

// What a reader noticed in an input that its chart cannot show: values it
// brought into range, letters the code page could not hold, and an altitude,
// which only Morinus files have. The chart review reports them; the
// conversion itself never looks at them.

// The chart members a finding can be about, in the order a report lists them.
enum class ChartField : uint8_t {
    Name, Sex, Date, Calendar, ClockTime, Zone, DaylightSaving, Place, Country,
    Latitude, Longitude, Altitude, Notes,
};

// A text whose letters the code page could not all hold: each such letter
// became one "?".
struct TextLoss {
    ChartField field;
    std::string original;       // the text as the input held it, UTF-8
    std::u32string letters;     // the letters that became "?", in order
};

struct ChartReadNotes {
    // The input held a day beyond its month or a month beyond 12 (read as
    // the nearest valid date), or a clock time of 24:00 or later.
    bool impossible_date = false;
    int32_t input_day = 0;
    int32_t input_month = 0;
    bool clock_time_past_day = false;
    int32_t input_hours = 0;
    // The input held a latitude beyond 90 or a longitude beyond 180 degrees.
    bool latitude_out_of_range = false;
    bool longitude_out_of_range = false;
    int32_t input_latitude_degrees = 0;
    int32_t input_longitude_degrees = 0;
    // The input held a zone of more hours than any zone has (14), and the
    // zone as it held it, west positive, before the hours were cut.
    bool zone_out_of_range = false;
    double input_zone = 0.0;
    // The altitude in metres, which only Morinus files hold.
    bool has_altitude = false;
    int32_t altitude_metres = 0;
    std::vector<TextLoss> text_losses;

    // Notes a date whose month is not 1 to 12, or whose day is not 1 to its
    // month's length, as the input held it.
    void NoteDate(int32_t day, int32_t month, const int32_t (&month_length)[12])
    {
        if (month >= 1 && month <= 12 && day >= 1 && day <= month_length[month - 1])
            return;
        impossible_date = true;
        input_day = day;
        input_month = month;
    }

    // Ready for the next chart; keeps the room of the text losses.
    void Clear()
    {
        impossible_date = false;
        clock_time_past_day = false;
        latitude_out_of_range = false;
        longitude_out_of_range = false;
        zone_out_of_range = false;
        has_altitude = false;
        text_losses.clear();
    }
};

// ==========================================================================
// The chart's texts
// ==========================================================================

// Reading the chart's texts and dates as the CSV, NUM and Morinus writers
// and their tests do.

// The text of a fixed chart field, never read past its last byte: a field
// that lost its NUL still ends inside its array.
template <size_t Size>
std::string_view FieldText(const char (&field)[Size])
{
    return std::string_view(field, strnlen(field, Size - 1));
}

// The forename as NUM lines and Morinus names show it, in front of the
// surname: without the leading spaces and stars ("*" marks an absent name in
// AAF). A forename of nothing but those gives an empty text, yet the caller
// still writes the separating space since the forename itself was not empty.
inline std::string_view ShownForename(std::string_view forename)
{
    const size_t start = forename.find_first_not_of(" *");
    return forename.substr(start == std::string_view::npos ? forename.size() : start);
}

// The name as one text, as NUM lines and Morinus files hold it: the shown
// forename, a space and the surname. `put` takes each piece in turn.
template <typename Put>
void PutOneTextName(const Chart &chart, Put put)
{
    const std::string_view forename = FieldText(chart.forename);
    if (!forename.empty()) {
        put(ShownForename(forename));
        put(std::string_view(" "));
    }
    put(FieldText(chart.surname));
}

inline std::string OneTextName(const Chart &chart)
{
    std::string name;
    PutOneTextName(chart, [&name](std::string_view piece) { name.append(piece); });
    return name;
}

// The name as the windows, the chart listing and the findings show it to a
// user: "Surname, Forename", the forename as ShownForename gives it, either
// alone when the other is empty.
inline std::string ShownNameOf(std::string_view surname, std::string_view forename)
{
    std::string name(surname);
    forename = ShownForename(forename);
    if (!forename.empty())
        name.append(name.empty() ? "" : ", ").append(forename);
    return name;
}

// A date part of 0 is written as 1: CSV lines so write a 0 year and month,
// NUM lines and Morinus charts every part, as they need a real day.
inline int32_t WrittenDatePart(int32_t part)
{
    return part == 0 ? 1 : part;
}

// A chart without a date has neither day nor month.
inline bool HasDate(const Chart &chart)
{
    return chart.day != 0 || chart.month != 0;
}

// ==========================================================================
// Calendars
// ==========================================================================

// The Julian and the Gregorian calendar, both proleptic, with years counted
// astronomically (the year before 1 is 0, the one before that -1): the one
// rule by which a date is taken into the other calendar.

struct CalendarDate {
    int64_t year;
    int32_t month;
    int32_t day;
};

// The number of the day, the same for both calendars (the Julian day number
// of its noon: Julian 1 January -4712 is 0). A month outside 1 to 12 and a
// day beyond its month count on into the following ones, as a calendar's
// arithmetic does: 30 February is 1 or 2 March.
int64_t DayNumberOf(int64_t year, int64_t month, int64_t day, bool gregorian);

// The date of a day number in one calendar.
CalendarDate DateOfDayNumber(int64_t day_number, bool gregorian);

// The same day in the other calendar: a Gregorian date's Julian one, a
// Julian date's Gregorian one.
CalendarDate SameDayInOtherCalendar(int64_t year, int64_t month, int64_t day, bool gregorian);

// ==========================================================================
// Numbers as text
// ==========================================================================

// Number to text and back, the same on every desktop locale: the window's
// toolkit sets the process locale from the desktop, and printf or strtod would
// then write and read decimal commas.
//
// The writers append to `out` and return the position after the last byte
// written; they write no NUL. Callers size their buffers for the longest field.

// Truncates toward zero; NaN gives 0 and values beyond int saturate, so a wild
// value can never make the conversion undefined. Inline: every writer splits
// its angles and times with it.
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

// Plain decimal with its minus sign: at most 11 bytes.
char *WriteDecimal(char *out, long long value);

// "00" to "99", two bytes per value.
extern const char kDigitPairs[201];

// The two-digit form: one leading "0" for 0 to 9, all digits for larger
// values, plain decimal with its minus sign for negative ones. Inline: a
// record writes a dozen of them, nearly all from 0 to 99.
inline char *WriteTwoDigit(char *out, long long value)
{
    if (value >= 0 && value <= 99) {
        std::memcpy(out, kDigitPairs + 2 * value, 2);
        return out + 2;
    }
    return WriteDecimal(out, value);
}

// The four year digits of the AAF, QCK and NUM date fields: thousands,
// hundreds, tens and units of the absolute year, without a sign. A year
// beyond 9999 either way is written as 9999, the widest the field holds.
inline char *WriteFourDigitYear(char *out, int year)
{
    const int absolute = year < -9999 || year > 9999 ? 9999 : (year < 0 ? -year : year);
    out[0] = static_cast<char>('0' + absolute / 1000);
    out[1] = static_cast<char>('0' + absolute % 1000 / 100);
    out[2] = static_cast<char>('0' + absolute % 100 / 10);
    out[3] = static_cast<char>('0' + absolute % 10);
    return out + 4;
}

// printf's "%.<precision>g" in the C locale: at most 32 bytes.
char *WriteGeneral(char *out, double value, int precision);

// The standard decimal text-to-number conversion in the C locale: leading
// blanks, an optional sign, digits with "." as decimal point, an optional
// exponent; it stops at the first byte that cannot continue the number and
// gives 0.0 when there is none. `text` is NUL-terminated.
double ReadDecimalNumber(const char *text);

// ==========================================================================
// Degrees, minutes and seconds
// ==========================================================================

// The one rule by which every writer cuts hours or degrees into whole units,
// minutes and seconds. Inline: each record splits four values, and apart
// their conversions could not overlap.

// A minute and a second in hours (or an arc minute and second in degrees):
// the double values nearest to 1/60 and 1/3600, by which every reader adds
// the minutes and seconds it reads.
constexpr double kMinute = 1.0 / 60.0;
constexpr double kSecond = 1.0 / 3600.0;

struct Sexagesimal {
    int units;
    int minutes;
    int seconds;
};

// Splits a value v >= 0, rounded to the nearest second first: 13.99999 hours
// gives 14:00:00. Where only minutes are written the seconds are dropped after
// this rounding, so minutes are not rounded to the nearest minute.
inline Sexagesimal SplitSexagesimal(double value)
{
    const double rounded = value + 1.0 / 7200.0;   // half a second
    Sexagesimal parts;
    parts.units = TruncateToInt(rounded);
    const double minutes = (rounded - parts.units) * 60.0;
    parts.minutes = TruncateToInt(minutes);
    parts.seconds = TruncateToInt((minutes - parts.minutes) * 60.0);
    return parts;
}

// ==========================================================================
// Formats of one line per chart
// ==========================================================================

// A text format of one line per chart, as CSV and NUM are: the store that
// holds the charts walks them and writes each one's line.

struct LineFormat {
    // Composes the line of a chart with its notes, line end included, into
    // `out`; returns the end, where no NUL is written. The notes stay a
    // field: measuring them costs, and only some formats write them.
    char *(*compose)(const Chart &chart, const char (&notes)[kNotesSize], char *out);
    // The most bytes a line can take.
    size_t longest_line;
};

// ==========================================================================
// Line ends
// ==========================================================================

// AAF, QCK, CSV and NUM lines end with CR LF on every platform.

// Writes CR LF and returns the position after it.
inline char *WriteLineEnd(char *out)
{
    out[0] = '\r';
    out[1] = '\n';
    return out + 2;
}
