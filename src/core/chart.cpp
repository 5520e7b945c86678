/*
 * Puts a chart back to empty texts, zero numbers, the Gregorian date 1 January 1900 and the sex
 * its caller gives.
 */
#include "chart.h"

void ResetChartMembers(Chart &chart, char default_sex)
{
    chart.surname[0] = '\0';
    chart.forename[0] = '\0';
    chart.place[0] = '\0';
    chart.country[0] = '\0';
    chart.clock_time = 0.0;
    chart.latitude = 0.0;
    chart.longitude = 0.0;
    chart.zone = 0.0;
    chart.julian_day = 0.0;
    chart.dst_code = 0;
    chart.year = 1900;
    chart.month = 1;
    chart.day = 1;
    chart.gregorian = 1;
    chart.sex = default_sex;
}
