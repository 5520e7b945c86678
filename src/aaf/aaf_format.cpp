#include "aaf.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "chart.h"

namespace {

// An empty text is written "*". The copy stops at the field's size, so a
// member that lost its NUL cannot run the record past its buffer.
char *WriteTextMember(char *out, const char *member, size_t size)
{
    const size_t length = strnlen(member, size - 1);
    if (length == 0) {
        *out++ = '*';
        return out;
    }
    std::memcpy(out, member, length);
    return out + length;
}

char *WriteYear(char *out, int year, bool gregorian)
{
    if (year < 0)
        *out++ = '-';
    out = WriteFourDigitYear(out, year);
    *out++ = gregorian ? 'g' : 'j';
    return out;
}

// Minutes in two-digit form, then ":" and the seconds only when there are
// any, so a time or angle without seconds keeps its short form.
char *WriteMinutesAndSeconds(char *out, const Sexagesimal &parts)
{
    out = WriteTwoDigit(out, parts.minutes);
    if (parts.seconds != 0) {
        *out++ = ':';
        out = WriteTwoDigit(out, parts.seconds);
    }
    return out;
}

// Degrees, the hemisphere letter, minutes and seconds; the sign is carried
// by the letter only. Inline: every record writes two, and the call costs
// more than the seconds test.
inline char *WriteAngle(char *out, double value, char positive_letter, char negative_letter)
{
    const Sexagesimal parts = SplitSexagesimal(std::fabs(value));
    out = WriteTwoDigit(out, parts.units);
    *out++ = value >= 0 ? positive_letter : negative_letter;
    return WriteMinutesAndSeconds(out, parts);
}

char *WriteZone(char *out, double zone)
{
    const Sexagesimal parts = SplitSexagesimal(std::fabs(zone));
    out = WriteDecimal(out, parts.units);
    *out++ = 'h';
    *out++ = zone >= 0 ? 'w' : 'e';
    return WriteTwoDigit(out, parts.minutes);
}

// Returns the code letter, or 0 for a value that has none.
char DaylightSavingCode(int dst_code)
{
    switch (dst_code) {
    case 0: return '0';
    case 30: return 'h';
    case 60: return '1';
    case 120: return '2';
    case -1: return 'L';
    default: return 0;
    }
}

// "DD.MM.YYYYg": a negative year keeps its sign before the four digits.
inline char *WriteDate(char *out, const Chart &chart)
{
    out = WriteTwoDigit(out, chart.day);
    *out++ = '.';
    out = WriteTwoDigit(out, chart.month);
    *out++ = '.';
    return WriteYear(out, chart.year, chart.gregorian != 0);
}

inline char *WriteClockTime(char *out, double clock_time)
{
    const Sexagesimal time = SplitSexagesimal(clock_time);
    out = WriteTwoDigit(out, time.units);
    *out++ = ':';
    return WriteMinutesAndSeconds(out, time);
}

// "#A93:surname,forename,sex,date,time,place,country" and its line end.
inline char *WriteA93Line(char *out, const Chart &chart)
{
    std::memcpy(out, "#A93:", 5);
    out += 5;
    out = WriteTextMember(out, chart.surname, sizeof chart.surname);
    *out++ = ',';
    out = WriteTextMember(out, chart.forename, sizeof chart.forename);
    *out++ = ',';
    *out++ = chart.sex;
    *out++ = ',';
    out = WriteDate(out, chart);
    *out++ = ',';
    out = WriteClockTime(out, chart.clock_time);
    *out++ = ',';
    out = WriteTextMember(out, chart.place, sizeof chart.place);
    *out++ = ',';
    out = WriteTextMember(out, chart.country, sizeof chart.country);
    return WriteLineEnd(out);
}

// "#B93:julian day,latitude,longitude,zone,daylight-saving code" and its
// line end.
inline char *WriteB93Line(char *out, const Chart &chart)
{
    std::memcpy(out, "#B93:", 5);
    out += 5;
    if (chart.julian_day == 0.0)
        *out++ = '*';
    else
        out = WriteGeneral(out, chart.julian_day, 13);
    *out++ = ',';
    out = WriteAngle(out, chart.latitude, 'N', 'S');
    *out++ = ',';
    out = WriteAngle(out, chart.longitude, 'E', 'W');
    *out++ = ',';
    // Readers that do not know the code "L" take the zone field as the
    // clock's zone, so local mean time carries its own offset there.
    out = WriteZone(out, chart.dst_code == -1 ? LocalMeanTimeZoneToTheMinute(chart.longitude) : chart.zone);
    *out++ = ',';
    if (const char code = DaylightSavingCode(chart.dst_code))
        *out++ = code;
    return WriteLineEnd(out);
}

// The further "#" lines as they were read, each ending with CR LF.
inline char *WriteNotes(char *out, const char *notes, size_t size)
{
    if (notes[0] == '\0')
        return out;
    const size_t length = strnlen(notes, size - 1);
    std::memcpy(out, notes, length);
    return WriteLineEnd(out + length);
}

}  // namespace

char *AAF::FormatRecord(char *buffer)
{
    if (!buffer)
        return nullptr;
    ComposeRecord(buffer);
    return buffer;
}

char *AAF::ComposeRecord(char *buffer)
{
    // The chart keeps the day and month it is written with.
    if (day == 0)
        day = 1;
    if (month == 0)
        month = 1;
    char *out = WriteA93Line(buffer, *this);
    out = WriteB93Line(out, *this);
    out = WriteNotes(out, notes, sizeof notes);
    // An empty line ends the record.
    out = WriteLineEnd(out);
    *out = '\0';
    return out;
}
