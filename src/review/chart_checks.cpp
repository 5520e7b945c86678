/*
 * Screens one chart for doubtful data and puts the outcome into words. CheckChart tests the chart
 * together with its reader's notes and returns a mask with one bit per kind of doubt; ZoneDoubtOf
 * reduces that mask to the reason a zone check should be held back. ListingChecks::Of runs the two
 * in that order and adds the bit of the zone checker's verdict. The finding functions then turn a
 * single kind or verdict into a Finding with the value before, the value after and a sentence.
 */
#include "chart_checks.h"

#include <cmath>
#include <string>

#include "review.h"
#include "chart.h"
#include "finding_text.h"

namespace {

// Real zones lie up to about 3 hours from their longitudes' own mean time;
// beyond this the sign or the zone itself is likely wrong.
constexpr double kZoneReachHours = 3.5;
// No zone is further than this from UTC (Kiribati's Line Islands).
constexpr double kFarthestZoneHours = 14.0;

// In the Julian calendar each fourth year is leap, so 1900 has a 29 February there and none in the
// Gregorian one. Negative years work too, since only a zero remainder counts.
bool IsLeapYear(int year, bool gregorian)
{
    if (!gregorian)
        return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table unchecked; IsImpossibleDate rules out other
// months before it calls.
int DaysInMonth(int month, int year, bool gregorian)
{
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year, gregorian))
        return 29;
    return kDays[month - 1];
}

// A chart that HasDate turns down is not flagged, so a missing date is not reported as an
// impossible one.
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
    // The Gregorian calendar began on 15 October 1582, so the 14th is flagged and the 15th is not.
    return chart.month < 10 || (chart.month == 10 && chart.day < 15);
}

// Apart by the day: the zones across the date line (Kiritimati UTC+14,
// Chatham UTC+13:45) lie a day's 24 hours from their longitudes' mean time,
// less a few.
bool IsZoneFarFromLongitude(const Chart &chart)
{
    // A chart in local mean time takes its zone from its longitude, so there is nothing to
    // compare.
    if (chart.dst_code == -1)
        return false;
    // Both terms count hours west of Greenwich as positive. Kiritimati, at about 157 degrees west,
    // has zone -14 and mean time near +10.5, so they lie -24.5 hours apart; the remainder by 24
    // leaves -0.5, well within reach.
    double apart = chart.zone - LocalMeanTimeZone(chart.longitude);
    if (std::fabs(apart) > 12.0)
        apart = std::remainder(apart, 24.0);
    return std::fabs(apart) > kZoneReachHours;
}

// Spaces and asterisks count as no name, and an empty text is blank as well. One field with any
// other character is enough to pass.
bool IsEmptyName(const Chart &chart)
{
    const auto blank = [](std::string_view text) { return text.find_first_not_of(" *") == std::string_view::npos; };
    return blank(FieldText(chart.surname)) && blank(FieldText(chart.forename));
}

// What a check found, ready for CheckFinding. `value` stays empty where there is nothing to quote,
// as with a missing name.
struct CheckedValue {
    ChartField field;
    std::string value;
    // The value every target writes, where its reader brought it into range.
    std::string written = {};
};

// Where the notes recorded an out-of-range input, that input is quoted instead of the chart's
// value, which the reader has already altered. A QCK latitude of 95 degrees is read as 89, so
// quoting the chart would show a value that looks fine.
CheckedValue DescribeCheck(CheckKind kind, const Chart &chart, const ChartReadNotes &notes)
{
    switch (kind) {
    case CheckKind::ImpossibleDate: {
        const std::string date = DayMonthYearText(chart.day, chart.month, chart.year);
        // A second date is given only when the reader changed the day or month. If the chart still
        // holds them as they were input, both texts would be the same. The year comes from the
        // chart either way.
        if (!notes.impossible_date || (notes.input_day == chart.day && notes.input_month == chart.month))
            return {ChartField::Date, date};
        return {ChartField::Date, DayMonthYearText(notes.input_day, notes.input_month, chart.year), date};
    }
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
    case CheckKind::ZoneBeyondFourteenHours:
        return {ChartField::Zone, ZoneText(notes.zone_out_of_range ? notes.input_zone : chart.zone)};
    case CheckKind::EmptyName:
        return {ChartField::Name, {}};
    case CheckKind::NoCoordinates:
        return {ChartField::Latitude, {}};
    case CheckKind::ZoneOfNearbyPlace:
    case CheckKind::ZoneNotUsedThere:
    case CheckKind::ClockTimeSkipped:
    case CheckKind::ClockTimeRepeated:
    case CheckKind::ZoneNotChecked:
    case CheckKind::ZoneDiffersFromMainCity:
    case CheckKind::ZoneInUniversalTime:
        // The zone check words its own verdicts.
        break;
    }
    return {ChartField::Name, {}};
}

// "UTC+02:00 (CEST)"; an abbreviation that is only the offset is left out.
std::string OffsetText(const ZoneClock &clock)
{
    // The clock counts seconds east of UTC while ZoneText takes hours west, hence the minus: 7200
    // becomes -2.0 and reads "UTC+02:00".
    std::string text = ZoneText(-clock.utc_offset_seconds / 3600.0);
    if (!clock.abbreviation.empty() && clock.abbreviation[0] != '+' && clock.abbreviation[0] != '-')
        text += " (" + clock.abbreviation + ")";
    return text;
}

// "UTC+01:00 without summer time", "UTC+01:00, daylight saving +1 h".
std::string StatedText(const Chart &chart)
{
    const std::string saving = DaylightSavingText(chart.dst_code);
    return ZoneText(chart.zone) + (saving.empty() ? " without summer time" : ", " + saving);
}

// "Asia/Shanghai UTC+08:00 (CST)" for each zone after the first.
std::string OtherZonesText(const ZoneCheckResult &result)
{
    std::vector<std::string> at_place;
    std::vector<std::string> within_reach;
    // Zones at the place itself come first in the list, and `zones_at_place` counts them including
    // index 0. With four zones and a count of 2, index 1 is at the place and 2 and 3 are within
    // reach.
    for (size_t i = 1; i < result.zones.size(); ++i) {
        const std::string named = std::string(result.zones[i].zone) + " " + OffsetText(result.zones[i]);
        (static_cast<int>(i) < result.zones_at_place ? at_place : within_reach).push_back(named);
    }
    return finding_text::OtherZonesUsed(at_place, within_reach);
}

// A flagged chart: the zone's clock, the other zones there, what explains
// the offset and why a fix would leave it.
std::string FlagText(const ZoneCheckResult &result, const Chart &chart)
{
    const std::string zone(result.clock.zone);
    // A chart in local mean time states no zone of its own to quote, so its sentence is built from
    // the year and the zone's abbreviation instead.
    std::string text = chart.dst_code == -1
                           ? finding_text::LocalMeanTimeKept(chart.year, zone, result.clock.abbreviation)
                           : finding_text::ZoneUsed(zone, OffsetText(result.clock), StatedText(chart));
    return text + OtherZonesText(result) + finding_text::FlagExplained(result.explanation) +
           finding_text::NotFixed(result.not_fixed);
}

// The role of `result.other` depends on the verdict: the nearby zone for Border, the main city's
// clock for MainCity, and the second of two offsets for a skipped or repeated hour.
std::string ZoneVerdictText(const ZoneCheckResult &result, const Chart &chart)
{
    const std::string zone(result.clock.zone);
    switch (result.verdict) {
    case ZoneVerdict::Border:
        return finding_text::ZoneOfNearbyPlace(zone, OffsetText(result.clock), std::string(result.other.zone),
                                               OffsetText(result.other));
    case ZoneVerdict::MainCity: {
        // The main city's clock may come without a zone name; then the offset stands alone.
        std::string kept = ZoneText(-result.other.utc_offset_seconds / 3600.0);
        if (!result.other.zone.empty())
            kept += " of " + std::string(result.other.zone);
        return finding_text::MainCityDiffers(zone, OffsetText(result.clock), StatedText(chart), kept,
                                             result.period);
    }
    case ZoneVerdict::Flag:
        return FlagText(result, chart);
    case ZoneVerdict::UniversalTime:
        return finding_text::StatedInUniversalTime(zone, OffsetText(result.clock)) + OtherZonesText(result);
    case ZoneVerdict::SkippedHour:
        return finding_text::ClockTimeSkipped(ClockTimeText(chart.clock_time), zone,
                                              DayMonthYearText(chart.day, chart.month, chart.year),
                                              OffsetText(result.clock), OffsetText(result.other));
    case ZoneVerdict::RepeatedHour:
        return finding_text::ClockTimeRepeated(ClockTimeText(chart.clock_time), zone,
                                               DayMonthYearText(chart.day, chart.month, chart.year),
                                               OffsetText(result.clock), OffsetText(result.other));
    case ZoneVerdict::NotChecked:
    case ZoneVerdict::Ok: break;
    }
    // Ok has no wording of its own and would also end here, so ask only for verdicts that are to
    // be reported.
    return finding_text::ZoneNotChecked(result.unchecked, zone);
}

}  // namespace

// Range checks look at the notes as well as the chart, because either alone can miss a fault. A
// QCK longitude of 200 degrees is stored as 179 and only the note tells, while a value stored as
// it came shows only in the chart.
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
    // Both must be exactly 0, so a place on the equator or on the Greenwich meridian alone passes.
    // A QCK line too short for its angle columns is read as 0 for both and is caught here.
    flag(chart.latitude == 0.0 && chart.longitude == 0.0, CheckKind::NoCoordinates);
    flag(notes.zone_out_of_range || std::fabs(chart.zone) > kFarthestZoneHours, CheckKind::ZoneBeyondFourteenHours);
    return mask;
}

// `checks` is a mask from CheckChart. A doubtful moment takes precedence when the zone is out of
// range too.
ZoneUnchecked ZoneDoubtOf(uint16_t checks)
{
    if (checks & kMomentDoubtBits)
        return ZoneUnchecked::DoubtfulMoment;
    return checks & CheckBit(CheckKind::ZoneBeyondFourteenHours) ? ZoneUnchecked::ZoneBeyondRange
                                                                 : ZoneUnchecked::None;
}

Finding CheckFinding(CheckKind kind, const Chart &chart, const ChartReadNotes &notes)
{
    CheckedValue check = DescribeCheck(kind, chart, notes);
    Finding finding{FindingKind::Check, check.field, static_cast<int>(kind), check.value, check.written, {}};
    // Only an impossible date that the reader changed has a `written` value, which is why that one
    // sentence serves the second case.
    finding.text = check.written.empty() ? finding_text::Check(kind, check.value)
                                         : finding_text::ImpossibleDateWritten(check.value, check.written);
    return finding;
}

// Names follow the order of the CheckKind values, and an empty mask gives an empty text. The
// sixteen kinds listed in DescribeCheck fill the mask at one bit each, so a further kind needs a
// wider type.
std::string CheckNames(uint16_t mask)
{
    std::string names;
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

// Without `zones` nothing is loaded and `failure` is left as it was; Of then returns CheckChart's
// mask alone.
ListingChecks::ListingChecks(bool zones, Result &failure)
{
    if (zones)
        zone_checker_ = ZoneChecker::Load(failure);
}

ListingChecks::~ListingChecks() = default;

uint16_t ListingChecks::Of(const Chart &chart, const ChartReadNotes &notes)
{
    uint16_t checks = CheckChart(chart, notes);
    // The chart's own checks have to come first, since their doubts are an input of the zone
    // check.
    if (zone_checker_)
        checks |= ZoneVerdictBit(zone_checker_->Check(chart, ZoneDoubtOf(checks)).verdict);
    return checks;
}

CheckKind ZoneVerdictCheck(ZoneVerdict verdict)
{
    switch (verdict) {
    case ZoneVerdict::Border: return CheckKind::ZoneOfNearbyPlace;
    case ZoneVerdict::MainCity: return CheckKind::ZoneDiffersFromMainCity;
    case ZoneVerdict::Flag: return CheckKind::ZoneNotUsedThere;
    case ZoneVerdict::UniversalTime: return CheckKind::ZoneInUniversalTime;
    case ZoneVerdict::SkippedHour: return CheckKind::ClockTimeSkipped;
    case ZoneVerdict::RepeatedHour: return CheckKind::ClockTimeRepeated;
    case ZoneVerdict::Ok:
    case ZoneVerdict::NotChecked: break;
    }
    return CheckKind::ZoneNotChecked;
}

// Ok must be sorted out before the mapping: ZoneVerdictCheck has no kind for it and would mark a
// chart in order as not checked.
uint16_t ZoneVerdictBit(ZoneVerdict verdict)
{
    return verdict == ZoneVerdict::Ok ? 0 : CheckBit(ZoneVerdictCheck(verdict));
}

Finding ZoneFinding(const ZoneCheckResult &result, const Chart &chart)
{
    const int kind = static_cast<int>(ZoneVerdictCheck(result.verdict));
    Finding finding{FindingKind::Check, ChartField::Zone, kind, ZoneAndSavingText(chart), {}, {}};
    // An unchecked zone has no offset to offer, so `after` stays empty. For Border it is the
    // nearby zone's offset, otherwise that of the zone found for the place.
    if (result.verdict != ZoneVerdict::NotChecked)
        finding.after = OffsetText(result.verdict == ZoneVerdict::Border ? result.other : result.clock);
    finding.text = ZoneVerdictText(result, chart);
    return finding;
}

// Works on a copy and leaves `chart` unchanged. Call it while the chart still holds its old zone
// and daylight saving, or the before and after texts would be alike.
Finding ZoneFixFinding(const ZoneCheckResult &result, const Chart &chart)
{
    Chart fixed = chart;
    fixed.zone = result.fixed_zone;
    fixed.dst_code = result.fixed_dst_code;
    Finding finding{FindingKind::ZoneFixed, ChartField::Zone, 0, ZoneAndSavingText(chart), ZoneAndSavingText(fixed),
                    {}};
    finding.text = finding_text::ZoneFixed(std::string(result.clock.zone), finding.before, finding.after);
    return finding;
}
