#pragma once
// A chart's values as the chart listing and the findings show them to a
// user: the same text for the same value wherever it is shown.

#include <string>

#include "chart.h"

// "05.06.1855 Gregorian", "12.03.1540 Julian"; "" for a chart without a date.
std::string DateText(const Chart &chart);
// "05.06.1855": day, month and year as given, without the calendar.
std::string DayMonthYearText(int day, int month, int year);
// "10:48" or "10:48:35"; hours beyond 24 as they are.
std::string ClockTimeText(double hours);
// "UTC+01:00", from a zone that is west positive.
std::string ZoneText(double zone);
// "daylight saving +1 h", "local mean time", "" for none.
std::string DaylightSavingText(int dst_code);
// The zone and its daylight saving: "UTC+01:00, daylight saving +1 h".
std::string ZoneAndSavingText(const Chart &chart);
// The same with the offset a chart in local mean time holds as its zone:
// "local mean time (UTC+05:08:52)".
std::string ZoneOffsetAndSavingText(const Chart &chart);
// "46°15'40\"N", "20°07'E"; the seconds only where there are any.
std::string LatitudeText(double degrees);
std::string LongitudeText(double degrees);
