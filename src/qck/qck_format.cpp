#include "qck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "line_end.h"
#include "number_text.h"
#include "sexagesimal.h"

namespace {

constexpr int kLineLength = 101;
constexpr int kNameWidth = 23;
constexpr int kPlaceWidth = 21;
// A long long's digits and its sign.
constexpr int kLongestNumber = 20;

// Writes the columns of one line. A value wider than its column shifts the
// later ones; whatever would pass column 100 is dropped.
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

// Columns 60-65 and 69-74: minutes, apostrophe, seconds and a space.
void PutArcMinutesAndSeconds(LineWriter &line, const Sexagesimal &angle)
{
    line.PutTwoDigit(angle.minutes);
    line.Put('\'');
    line.PutTwoDigit(angle.seconds);
    line.Put(' ');
}

}  // namespace

char *QCK::FormatRecord(char *buffer)
{
    if (!buffer)
        return nullptr;
    LineWriter line(buffer);

    // A surname of 23 bytes or more fills the field alone, comma and all.
    line.PutText(surname, kNameWidth);
    if (line.length() < kNameWidth)
        line.Put(',');
    line.PutText(forename, kNameWidth - line.length());
    line.PadTo(kNameWidth);

    if (month < 1 || month > 12)
        month = 1;
    line.PutText(month_names[month - 1], 3);
    line.Put(' ');
    if (day == 0)
        day = 1;
    line.PutTwoDigit(day);
    line.Put(',');

    // The year keeps its five columns; the chart keeps its own value.
    line.Put(year < 0 ? '-' : ' ');
    line.PutFourDigitYear(year);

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
    line.PadTo(line.length() + 4);

    // Local mean time has no zone of its own: it follows from the longitude.
    if (dst_code == -1)
        zone = LocalMeanTimeZone(longitude);
    // QCK has no daylight-saving column, and its readers take the zone as
    // the clock's own offset from Greenwich: a summer clock is written with
    // the hours daylight saving puts it ahead. The chart keeps its zone.
    const double clock_zone = zone - DaylightSavingHours(dst_code);
    line.Put(clock_zone >= 0.0 ? '+' : '-');
    const Sexagesimal zone_parts = SplitSexagesimal(std::fabs(clock_zone));
    line.PutTwoDigit(zone_parts.units);
    line.Put(':');
    line.PutTwoDigit(zone_parts.minutes);

    const Sexagesimal longitude_parts = SplitSexagesimal(std::fabs(longitude));
    line.PutThreeDigit(longitude_parts.units);
    line.Put(longitude >= 0.0 ? 'E' : 'W');
    PutArcMinutesAndSeconds(line, longitude_parts);

    const Sexagesimal latitude_parts = SplitSexagesimal(std::fabs(latitude));
    line.PutTwoDigit(latitude_parts.units);
    line.Put(latitude >= 0.0 ? 'N' : 'S');
    PutArcMinutesAndSeconds(line, latitude_parts);

    line.PutText(place, kPlaceWidth);
    line.Put(',');
    line.PutText(country, kChartTextSize);
    line.PadTo(kLineLength);

    *WriteLineEnd(buffer + kLineLength) = '\0';
    return buffer;
}
