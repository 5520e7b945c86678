/*
 * Turns a chart's numbers into readable English texts: dates, clock times, zones, daylight saving
 * and coordinates. Zones and angles lose their sign before the split into units, minutes and
 * seconds, and get it back as "UTC+" or "UTC-", or as a hemisphere letter. Seconds appear when
 * they are not zero. The zone texts build on one another: ZoneOffsetAndSavingText hands most
 * charts to ZoneAndSavingText, which joins ZoneText and DaylightSavingText.
 */
#include "review.h"

#include <cmath>

#include "chart.h"

namespace {

// The two-digit form of chart.h's number texts; a listing words millions of them.
std::string TwoDigits(int value)
{
    char text[16];
    return std::string(text, WriteTwoDigit(text, value));
}

// Degrees, minutes and, where there are any, seconds, then the hemisphere.
std::string AngleText(double degrees, char positive, char negative)
{
    const Sexagesimal parts = SplitSexagesimal(std::fabs(degrees));
    std::string text = std::to_string(parts.units) + "\u00b0" + TwoDigits(parts.minutes) + "'";
    if (parts.seconds != 0)
        text += TwoDigits(parts.seconds) + "\"";
    // The letter carries the sign that fabs dropped: a latitude of -12.5 ends in S, and zero takes
    // the positive letter.
    return text + (degrees < 0 ? negative : positive);
}

}  // namespace

std::string DayMonthYearText(int day, int month, int year)
{
    return TwoDigits(day) + '.' + TwoDigits(month) + '.' + std::to_string(year);
}

std::string DateText(const Chart &chart)
{
    if (!HasDate(chart))
        return {};
    return DayMonthYearText(chart.day, chart.month, chart.year) + (chart.gregorian ? " Gregorian" : " Julian");
}

std::string ClockTimeText(double hours)
{
    // The negated test also catches NaN, which fails the comparison, so it becomes 00:00 just as
    // negative hours do.
    if (!(hours >= 0.0))
        hours = 0.0;
    const Sexagesimal parts = SplitSexagesimal(hours);
    std::string text = TwoDigits(parts.units) + ':' + TwoDigits(parts.minutes);
    if (parts.seconds != 0)
        text += ':' + TwoDigits(parts.seconds);
    return text;
}

std::string ZoneText(double zone)
{
    // West positive in the chart; east of Greenwich is "UTC+".
    const double east = -zone;
    const Sexagesimal parts = SplitSexagesimal(std::fabs(east));
    // A zone of -1.5 gives an east of 1.5 and so UTC+01:30. Zero takes the plus sign, since -0.0
    // is not below 0.
    std::string text = std::string("UTC") + (east < 0 ? '-' : '+') + TwoDigits(parts.units) + ':' +
                       TwoDigits(parts.minutes);
    if (parts.seconds != 0)
        text += ':' + TwoDigits(parts.seconds);
    return text;
}

std::string DaylightSavingText(int dst_code)
{
    switch (dst_code) {
    case -1: return "local mean time";
    case 30: return "daylight saving +30 min";
    case 60: return "daylight saving +1 h";
    case 120: return "daylight saving +2 h";
    default: return {};
    }
}

std::string ZoneAndSavingText(const Chart &chart)
{
    const std::string saving = DaylightSavingText(chart.dst_code);
    // Local mean time stands here without its offset; ZoneOffsetAndSavingText adds it.
    if (chart.dst_code == -1)
        return saving;
    return saving.empty() ? ZoneText(chart.zone) : ZoneText(chart.zone) + ", " + saving;
}

std::string ZoneOffsetAndSavingText(const Chart &chart)
{
    if (chart.dst_code != -1)
        return ZoneAndSavingText(chart);
    return DaylightSavingText(chart.dst_code) + " (" + ZoneText(chart.zone) + ")";
}

std::string LatitudeText(double degrees)
{
    return AngleText(degrees, 'N', 'S');
}

std::string LongitudeText(double degrees)
{
    return AngleText(degrees, 'E', 'W');
}
