#include "chart.h"

namespace {

// Both calendars are counted from 1 March, so that the leap day ends the
// year; these are the day numbers of 1 March of the year 0 in each.
constexpr int64_t kGregorianMarchOfYearZero = 1721120;
constexpr int64_t kJulianMarchOfYearZero = 1721118;
// The days of a whole cycle of leap years.
constexpr int64_t kGregorianCycleDays = 146097;   // 400 years
constexpr int64_t kJulianCycleDays = 1461;        // 4 years

// Rounds toward minus infinity, so that years and days before the cycle's
// start fall into the cycle before, not into the one after.
int64_t FloorDivide(int64_t dividend, int64_t divisor)
{
    int64_t quotient = dividend / divisor;
    if (dividend % divisor != 0 && (dividend < 0) != (divisor < 0))
        --quotient;
    return quotient;
}

// The days of a March-based year's months before `month_from_march` (0 is
// March, 11 February): 31, 30, 31, 30, 31 in a five-month rhythm.
int64_t DaysBeforeMonth(int64_t month_from_march)
{
    return (153 * month_from_march + 2) / 5;
}

}  // namespace

int64_t DayNumberOf(int64_t year, int64_t month, int64_t day, bool gregorian)
{
    const int64_t months_from_march = month - 3;
    year += FloorDivide(months_from_march, 12);
    const int64_t month_from_march = months_from_march - 12 * FloorDivide(months_from_march, 12);
    const int64_t day_of_year = DaysBeforeMonth(month_from_march) + day - 1;
    if (gregorian) {
        const int64_t cycle = FloorDivide(year, 400);
        const int64_t year_of_cycle = year - cycle * 400;
        return kGregorianMarchOfYearZero + cycle * kGregorianCycleDays + year_of_cycle * 365 + year_of_cycle / 4 -
               year_of_cycle / 100 + day_of_year;
    }
    const int64_t cycle = FloorDivide(year, 4);
    const int64_t year_of_cycle = year - cycle * 4;
    return kJulianMarchOfYearZero + cycle * kJulianCycleDays + year_of_cycle * 365 + day_of_year;
}

CalendarDate DateOfDayNumber(int64_t day_number, bool gregorian)
{
    int64_t year = 0;
    int64_t day_of_year = 0;
    if (gregorian) {
        const int64_t days = day_number - kGregorianMarchOfYearZero;
        const int64_t cycle = FloorDivide(days, kGregorianCycleDays);
        const int64_t day_of_cycle = days - cycle * kGregorianCycleDays;
        // The leap days before it taken out, the day falls into its year.
        const int64_t year_of_cycle =
            (day_of_cycle - day_of_cycle / 1460 + day_of_cycle / 36524 - day_of_cycle / 146096) / 365;
        year = cycle * 400 + year_of_cycle;
        day_of_year = day_of_cycle - (year_of_cycle * 365 + year_of_cycle / 4 - year_of_cycle / 100);
    } else {
        const int64_t days = day_number - kJulianMarchOfYearZero;
        const int64_t cycle = FloorDivide(days, kJulianCycleDays);
        const int64_t day_of_cycle = days - cycle * kJulianCycleDays;
        const int64_t year_of_cycle = (day_of_cycle - day_of_cycle / 1460) / 365;
        year = cycle * 4 + year_of_cycle;
        day_of_year = day_of_cycle - year_of_cycle * 365;
    }
    const int64_t month_from_march = (5 * day_of_year + 2) / 153;
    CalendarDate date;
    date.day = static_cast<int32_t>(day_of_year - DaysBeforeMonth(month_from_march) + 1);
    date.month = static_cast<int32_t>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    date.year = year + (date.month <= 2 ? 1 : 0);
    return date;
}

CalendarDate SameDayInOtherCalendar(int64_t year, int64_t month, int64_t day, bool gregorian)
{
    return DateOfDayNumber(DayNumberOf(year, month, day, gregorian), !gregorian);
}
