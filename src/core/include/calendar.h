#pragma once
// The Julian and the Gregorian calendar, both proleptic, with years counted
// astronomically (the year before 1 is 0, the one before that -1): the one
// rule by which a date is taken into the other calendar.

#include <cstdint>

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
