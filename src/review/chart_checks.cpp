/*
 * Screens a chart for doubtful data and words the result. CheckChart weighs the stored values
 * together with the reader's notes and returns a mask of the failed checks; a failed kind then
 * goes to CheckFinding for its value and text, or the mask to CheckNames for a list. The notes are
 * needed because a reader such as ParseQckRecord brings values into range as it stores them, so
 * the chart alone can look sound.
 */
#include "chart_checks.h"

#include <cmath>
#include <string>

#include "chart_display.h"
#include "chart_text.h"
#include "finding_text.h"

namespace {

// Real zones lie up to about 3 hours from their longitudes' own mean time;
// beyond this the sign or the zone itself is likely wrong.
constexpr double kZoneReachHours = 3.5;

// 1900 is a leap year by the Julian rule but not by the Gregorian one; 2000 is one by both.
bool IsLeapYear(int year, bool gregorian)
{
    if (!gregorian)
        return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked; IsImpossibleDate tests that first.
int DaysInMonth(int month, int year, bool gregorian)
{
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year, gregorian))
        return 29;
    return kDays[month - 1];
}

bool IsImpossibleDate(const Chart &chart)
{
    if (!HasDate(chart))
        return false;
    if (chart.month < 1 || chart.month > 12)
        return true;
    return chart.day < 1 || chart.day > DaysInMonth(chart.month, chart.year, chart.gregorian != 0);
}

bool IsGregorianBeforeReform(const Chart &chart)
{
    if (!chart.gregorian || !HasDate(chart))
        return false;
    if (chart.year != 1582)
        return chart.year < 1582;
    // The Gregorian calendar began on 15 October 1582, so 14 October is flagged and the 15th
    // passes.
    return chart.month < 10 || (chart.month == 10 && chart.day < 15);
}

bool IsZoneFarFromLongitude(const Chart &chart)
{
    // Local mean time takes its zone from the longitude, so it is exempt. Zones count west as
    // positive: at 74W mean time is about 4.93, so a zone of 5 is 0.07 away, but -5 is 9.93 away
    // and is flagged.
    return chart.dst_code != -1 && std::fabs(chart.zone - LocalMeanTimeZone(chart.longitude)) > kZoneReachHours;
}

bool IsEmptyName(const Chart &chart)
{
    // An empty field is blank too, since the search then finds nothing.
    const auto blank = [](std::string_view text) { return text.find_first_not_of(" *") == std::string_view::npos; };
    return blank(FieldText(chart.surname)) && blank(FieldText(chart.forename));
}

struct CheckedValue {
    ChartField field;
    std::string value;
};

// A set note supplies the value, because the chart holds only its replacement: QCK latitude
// degrees of 95 are stored as 89, yet the finding has to show 95.
CheckedValue DescribeCheck(CheckKind kind, const Chart &chart, const ChartReadNotes &notes)
{
    switch (kind) {
    case CheckKind::ImpossibleDate:
        return {ChartField::Date, notes.impossible_date
                                      ? DayMonthYearText(notes.input_day, notes.input_month, chart.year)
                                      : DayMonthYearText(chart.day, chart.month, chart.year)};
    case CheckKind::ClockTimePastDay:
        return {ChartField::ClockTime, notes.clock_time_past_day ? std::to_string(notes.input_hours) + " h"
                                                                 : ClockTimeText(chart.clock_time)};
    case CheckKind::GregorianBeforeReform:
        return {ChartField::Calendar, DateText(chart)};
    case CheckKind::ZoneFarFromLongitude:
        return {ChartField::Zone, ZoneText(chart.zone) + " at " + LongitudeText(chart.longitude)};
    case CheckKind::LatitudeOutOfRange:
        return {ChartField::Latitude, notes.latitude_out_of_range
                                          ? std::to_string(notes.input_latitude_degrees) + "\u00b0"
                                          : LatitudeText(chart.latitude)};
    case CheckKind::LongitudeOutOfRange:
        return {ChartField::Longitude, notes.longitude_out_of_range
                                           ? std::to_string(notes.input_longitude_degrees) + "\u00b0"
                                           : LongitudeText(chart.longitude)};
    case CheckKind::EmptyName:
        return {ChartField::Name, {}};
    case CheckKind::NoCoordinates:
        return {ChartField::Latitude, {}};
    }
    return {ChartField::Name, {}};
}

}  // namespace

uint16_t CheckChart(const Chart &chart, const ChartReadNotes &notes)
{
    uint16_t mask = 0;
    const auto flag = [&mask](bool doubtful, CheckKind kind) {
        if (doubtful)
            mask |= CheckBit(kind);
    };
    flag(notes.impossible_date || IsImpossibleDate(chart), CheckKind::ImpossibleDate);
    flag(notes.clock_time_past_day || chart.clock_time >= 24.0, CheckKind::ClockTimePastDay);
    flag(IsGregorianBeforeReform(chart), CheckKind::GregorianBeforeReform);
    flag(IsZoneFarFromLongitude(chart), CheckKind::ZoneFarFromLongitude);
    flag(notes.latitude_out_of_range || std::fabs(chart.latitude) > 90.0, CheckKind::LatitudeOutOfRange);
    flag(notes.longitude_out_of_range || std::fabs(chart.longitude) > 180.0, CheckKind::LongitudeOutOfRange);
    flag(IsEmptyName(chart), CheckKind::EmptyName);
    // Coordinates missing from a short QCK line are read as 0. Both must be zero, so a place on
    // the equator alone passes.
    flag(chart.latitude == 0.0 && chart.longitude == 0.0, CheckKind::NoCoordinates);
    return mask;
}

Finding CheckFinding(CheckKind kind, const Chart &chart, const ChartReadNotes &notes)
{
    CheckedValue check = DescribeCheck(kind, chart, notes);
    Finding finding{FindingKind::Check, check.field, static_cast<int>(kind), check.value, {}, {}};
    finding.text = finding_text::Check(kind, check.value);
    return finding;
}

std::string CheckNames(uint16_t mask)
{
    std::string names;
    // Bits are visited upwards, so the names follow the order of CheckKind whatever order the
    // checks ran in.
    for (int bit = 0; bit < kCheckKindCount; ++bit) {
        const auto kind = static_cast<CheckKind>(bit);
        if (!(mask & CheckBit(kind)))
            continue;
        if (!names.empty())
            names += "; ";
        names += finding_text::CheckName(kind);
    }
    return names;
}
