#include "qck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "chart.h"
#include "qck_layout.h"

namespace {

constexpr int kLineLength = kQckLayout.line_length;
static_assert(kQckLayout.record_length() < kQckRecordBufferSize, "the line, its CR LF and a NUL");
// A long long's digits and its sign.
constexpr int kLongestNumber = 20;
// What the four digits of the year column hold.
constexpr int32_t kLargestYear = 9999;

// Writes the columns of one line. A value wider than its column shifts the
// later ones; whatever would pass the line's end is dropped.
class LineWriter {
public:
    explicit LineWriter(char *line) : line_(line), length_(0) {}

    int length() const { return length_; }

    void Put(char byte)
    {
        if (length_ < kLineLength)
            line_[length_++] = byte;
    }

    // At most `limit` bytes of a NUL-terminated text.
    void PutText(const char *text, int limit)
    {
        if (limit <= 0)
            return;
        PutBytes(text, strnlen(text, static_cast<size_t>(limit)));
    }

    void PadTo(int column)
    {
        const int last = std::min(column, kLineLength);
        if (length_ < last) {
            std::memset(line_ + length_, ' ', static_cast<size_t>(last - length_));
            length_ = last;
        }
    }

    // The two-digit rule puts one "0" before every value of 9 or less, so
    // before a negative one too: a day of -8 is "0-8".
    void PutTwoDigit(long long value)
    {
        if (value < 0)
            Put('0');
        // Written in place when even the longest number fits the line.
        if (kLineLength - length_ >= kLongestNumber) {
            length_ = static_cast<int>(WriteTwoDigit(line_ + length_, value) - line_);
            return;
        }
        char digits[kLongestNumber];
        PutBytes(digits, static_cast<size_t>(WriteTwoDigit(digits, value) - digits));
    }

    void PutFourDigitYear(int year)
    {
        if (kLineLength - length_ >= 4) {
            length_ = static_cast<int>(WriteFourDigitYear(line_ + length_, year) - line_);
            return;
        }
        char digits[4];
        PutBytes(digits, static_cast<size_t>(WriteFourDigitYear(digits, year) - digits));
    }

    void PutThreeDigit(long long value)
    {
        if (value <= 99)
            Put('0');
        PutTwoDigit(value);
    }

private:
    void PutBytes(const char *bytes, size_t count)
    {
        const size_t room = static_cast<size_t>(kLineLength - length_);
        const size_t kept = std::min(count, room);
        std::memcpy(line_ + length_, bytes, kept);
        length_ += static_cast<int>(kept);
    }

    char *line_;
    int length_;
};

// Minutes, apostrophe, seconds and a space, after the hemisphere letter.
void PutArcMinutesAndSeconds(LineWriter &line, const Sexagesimal &angle)
{
    line.PutTwoDigit(angle.minutes);
    line.Put('\'');
    line.PutTwoDigit(angle.seconds);
    line.Put(' ');
}

// A surname as wide as the field or wider fills it alone, comma and all.
inline void PutName(LineWriter &line, const char *surname, const char *forename)
{
    static_assert(kQckLayout.name.first == 0, "the name opens the line");
    constexpr int kNameWidth = kQckLayout.name.width;
    line.PutText(surname, kNameWidth);
    if (line.length() < kNameWidth)
        line.Put(',');
    line.PutText(forename, kNameWidth - line.length());
    line.PadTo(kQckLayout.name.end());
}

// "MAR 07, 1985": the year keeps its five columns, a sign or a space first.
inline void PutDate(LineWriter &line, const char *month_name, int day, int year)
{
    line.PutText(month_name, kQckLayout.month.width);
    line.Put(' ');
    line.PutTwoDigit(day);
    line.Put(',');
    line.Put(year < 0 ? '-' : ' ');
    line.PutFourDigitYear(year);
}

// "02:30:00 PM" on the 12-hour clock, then the blanks before the zone.
inline void PutClockTime(LineWriter &line, double clock_time)
{
    double hours = clock_time;
    bool afternoon = hours >= 12.0;
    if (afternoon)
        hours -= 12.0;
    Sexagesimal time = SplitSexagesimal(hours);
    // Half a second before noon rounds up to it: "12:00:00 AM" would be
    // read back as midnight, so noon is written "00:00:00 PM".
    if (!afternoon && time.units == 12) {
        afternoon = true;
        time.units = 0;
    }
    line.PutTwoDigit(time.units);
    line.Put(':');
    line.PutTwoDigit(time.minutes);
    line.Put(':');
    line.PutTwoDigit(time.seconds);
    line.Put(' ');
    line.Put(afternoon ? 'P' : 'A');
    line.Put('M');
    line.PadTo(line.length() + (kQckLayout.zone_sign.first - kQckLayout.meridiem.end()));
}

// QCK has no daylight-saving column, and its readers take the zone as the
// clock's own offset from Greenwich: a summer clock is written with the hours
// daylight saving puts it ahead.
inline void PutClockZone(LineWriter &line, double zone, int32_t dst_code)
{
    const double clock_zone = zone - DaylightSavingHours(dst_code);
    line.Put(clock_zone >= 0.0 ? '+' : '-');
    const Sexagesimal parts = SplitSexagesimal(std::fabs(clock_zone));
    line.PutTwoDigit(parts.units);
    line.Put(':');
    line.PutTwoDigit(parts.minutes);
}

inline void PutLongitude(LineWriter &line, double longitude)
{
    const Sexagesimal parts = SplitSexagesimal(std::fabs(longitude));
    line.PutThreeDigit(parts.units);
    line.Put(longitude >= 0.0 ? 'E' : 'W');
    PutArcMinutesAndSeconds(line, parts);
}

inline void PutLatitude(LineWriter &line, double latitude)
{
    const Sexagesimal parts = SplitSexagesimal(std::fabs(latitude));
    line.PutTwoDigit(parts.units);
    line.Put(latitude >= 0.0 ? 'N' : 'S');
    PutArcMinutesAndSeconds(line, parts);
}

inline void PutPlace(LineWriter &line, const char *place, const char *country)
{
    line.PutText(place, kQckLayout.place.width);
    line.Put(',');
    line.PutText(country, kChartTextSize);
    line.PadTo(kQckLayout.line_length);
}

// The date as QCK's readers take it back: a chart whose calendar is not the
// one they derive from its year is written as the same day in theirs, so
// that its moment is kept. The calendars lie ten days apart around 1582, so
// the converted date stays on its side of it. A year beyond the four digits
// of the field is written as it is.
CalendarDate WrittenDate(int32_t year, int32_t month, int32_t day, bool gregorian)
{
    const CalendarDate as_is{year, month, day};
    if (QckYearIsGregorian(year) == gregorian || year < -kLargestYear || year > kLargestYear)
        return as_is;
    const CalendarDate other = SameDayInOtherCalendar(year, month, day, gregorian);
    return other.year < -kLargestYear || other.year > kLargestYear ? as_is : other;
}

}  // namespace

char *QCK::FormatRecord(char *buffer)
{
    if (!buffer)
        return nullptr;
    // The chart keeps the month and day it is written with, and a chart in
    // local mean time the zone that follows from its longitude.
    if (month < 1 || month > 12)
        month = 1;
    if (day == 0)
        day = 1;
    if (dst_code == -1)
        zone = LocalMeanTimeZoneToTheMinute(longitude);
    const CalendarDate date = WrittenDate(year, month, day, gregorian != 0);

    LineWriter line(buffer);
    PutName(line, surname, forename);
    PutDate(line, month_names[date.month - 1], date.day, static_cast<int>(date.year));
    PutClockTime(line, clock_time);
    PutClockZone(line, zone, dst_code);
    PutLongitude(line, longitude);
    PutLatitude(line, latitude);
    PutPlace(line, place, country);
    *WriteLineEnd(buffer + kQckLayout.line_length) = '\0';
    return buffer;
}
