#include "zone_check.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "calendar.h"
#include "chart_text.h"
#include "zone_database.h"
#include "zone_grid.h"
#include "zone_year_cache.h"

namespace {

// The database's history is checked from this year on; before it few places
// kept a zone, and the history there is thin.
constexpr int kFirstCheckedYear = 1900;
// Offsets within a minute agree: the formats keep zones to the minute, and
// some early zones were set to the second.
constexpr int kOffsetTolerance = 60;

bool Agrees(int32_t stated, const ZoneOffset &offset)
{
    return std::abs(stated - offset.utc_offset_seconds) < kOffsetTolerance;
}

bool Agrees(int32_t stated, const ClockMeaning &meaning)
{
    return Agrees(stated, meaning.before) || Agrees(stated, meaning.after);
}

ZoneClock ClockOf(ZoneId zone, const ZoneOffset &offset)
{
    return {ZoneName(zone), offset.utc_offset_seconds, offset.daylight_saving, std::string(offset.Abbreviation())};
}

// What the clock of the place table's zone meant at `time`; `zone` becomes
// its database id.
std::optional<ClockMeaning> MeaningAt(const std::vector<int32_t> &zone_of_grid, ZoneYearCache &cache,
                                      int grid_zone, const CivilTime &time, ZoneId &zone)
{
    if (grid_zone < 0 || static_cast<size_t>(grid_zone) >= zone_of_grid.size() || zone_of_grid[grid_zone] < 0)
        return std::nullopt;
    zone = static_cast<ZoneId>(zone_of_grid[grid_zone]);
    return cache.Meaning(zone, time);
}

// How far from a chart's month a flagged zone's standard offset is looked
// for: Britain kept summer time through the winters of 1940 to 1945.
constexpr int kStandardOffsetMonths = 120;

// The offset of the zone's standard time nearest the month of `time`, at
// mid-month: the tz data marks summer time and winter time (Ireland's, or
// Morocco's in Ramadan) alike as daylight saving, so a saving's size is the
// offset less the nearest one that is no saving. nullopt when there is none.
std::optional<int32_t> NearestStandardOffset(ZoneYearCache &cache, ZoneId zone, const CivilTime &time)
{
    const long long month = static_cast<long long>(time.year) * 12 + (time.month - 1);
    for (int distance = 0; distance <= kStandardOffsetMonths; ++distance) {
        for (const int side : {-1, 1}) {
            if (distance == 0 && side == 1)
                continue;
            const long long probe_month = month + side * distance;
            CivilTime probe;
            probe.year = static_cast<int>(probe_month / 12);
            probe.month = static_cast<int>(probe_month % 12) + 1;
            probe.day = 15;
            probe.hour = 12;
            const std::optional<ClockMeaning> there = cache.Meaning(zone, probe);
            if (there && !there->before.daylight_saving && !there->before.local_mean_time)
                return there->before.utc_offset_seconds;
        }
    }
    return std::nullopt;
}

// The zone and daylight saving code a flagged chart is written with: the
// place's standard zone and its saving where the formats have a code for
// that saving (30, 60 or 120 minutes); otherwise, as for a winter time, the
// whole offset as the zone. Either way the moment is the database's.
void SetFix(ZoneCheckResult &result, ZoneYearCache &cache, ZoneId zone, const CivilTime &time,
            const ZoneOffset &setting)
{
    int32_t saving_minutes = 0;
    if (setting.daylight_saving) {
        if (const std::optional<int32_t> standard = NearestStandardOffset(cache, zone, time)) {
            const int32_t minutes = (setting.utc_offset_seconds - *standard) / 60;
            // The codes the formats have, as the chart reads them.
            if (DaylightSavingHours(minutes) > 0.0)
                saving_minutes = minutes;
        }
    }
    result.fixed_dst_code = saving_minutes;
    result.fixed_zone = -(setting.utc_offset_seconds - saving_minutes * 60) / 3600.0;
}

ZoneCheckResult Unchecked(ZoneUnchecked why)
{
    ZoneCheckResult result;
    result.unchecked = why;
    return result;
}

}  // namespace

std::unique_ptr<ZoneChecker> ZoneChecker::Load(Result &failure)
{
    std::optional<ZoneDatabase> database = ZoneDatabase::Load(failure);
    if (!database)
        return nullptr;
    return std::unique_ptr<ZoneChecker>(new ZoneChecker(std::make_unique<ZoneDatabase>(std::move(*database))));
}

ZoneChecker::ZoneChecker(std::unique_ptr<ZoneDatabase> database)
    : database_(std::move(database)), cache_(std::make_unique<ZoneYearCache>(*database_))
{
    for (int grid_zone = 0; grid_zone < ZoneGridZoneCount(); ++grid_zone) {
        const std::optional<ZoneId> zone = FindZone(ZoneGridZoneName(grid_zone));
        zone_of_grid_.push_back(zone ? *zone : -1);
    }
}



ZoneChecker::~ZoneChecker() = default;

ZoneCheckResult ZoneChecker::Check(const Chart &chart, ZoneUnchecked doubt)
{
    if (doubt != ZoneUnchecked::None)
        return Unchecked(doubt);
    if (!HasDate(chart) || !(chart.clock_time >= 0.0 && chart.clock_time < 24.0))
        return Unchecked(ZoneUnchecked::DoubtfulMoment);
    CivilTime time;
    time.year = chart.year;
    time.month = chart.month;
    time.day = chart.day;
    if (!chart.gregorian) {
        const CalendarDate gregorian = SameDayInOtherCalendar(chart.year, chart.month, chart.day, false);
        time.year = static_cast<int>(std::clamp<int64_t>(gregorian.year, INT_MIN, INT_MAX));
        time.month = gregorian.month;
        time.day = gregorian.day;
    }
    if (time.year < kFirstCheckedYear)
        return Unchecked(ZoneUnchecked::Before1900);
    if (!(std::fabs(chart.latitude) <= 90.0 && std::fabs(chart.longitude) <= 180.0) ||
        (chart.latitude == 0.0 && chart.longitude == 0.0))
        return Unchecked(ZoneUnchecked::NoPlace);
    const long long seconds = std::llround(chart.clock_time * 3600.0);
    time.hour = static_cast<int>(seconds / 3600);
    time.minute = static_cast<int>(seconds / 60 % 60);
    time.second = static_cast<int>(seconds % 60);

    const NearbyZones near = ZonesNear(chart.latitude, chart.longitude);
    if (near.at_point_count == 0)
        return Unchecked(ZoneUnchecked::NoZoneAtPlace);
    ZoneId at_place = 0;
    const std::optional<ClockMeaning> meaning = MeaningAt(zone_of_grid_, *cache_, near.at_point[0], time, at_place);
    if (!meaning)
        return Unchecked(ZoneUnchecked::NoZoneAtPlace);
    if (meaning->before.local_mean_time && meaning->after.local_mean_time) {
        ZoneCheckResult result = Unchecked(ZoneUnchecked::NoHistory);
        result.clock.zone = ZoneName(at_place);
        return result;
    }

    ZoneCheckResult result;
    result.clock = ClockOf(at_place, meaning->before);
    result.other = ClockOf(at_place, meaning->after);
    if (meaning->kind == ClockKind::Skipped) {
        result.verdict = ZoneVerdict::SkippedHour;
        return result;
    }
    // A chart in local mean time agrees only with a place that kept no zone
    // yet, which is not checked above.
    const bool local_mean_time = chart.dst_code == -1;
    const int32_t stated = static_cast<int32_t>(
        std::lround((-chart.zone + DaylightSavingHours(chart.dst_code)) * 3600.0));
    if (!local_mean_time) {
        // Where boundaries overlap, a place has two zones, each its own.
        for (int i = 0; i < near.at_point_count; ++i) {
            ZoneId zone = at_place;
            const std::optional<ClockMeaning> here =
                i == 0 ? meaning : MeaningAt(zone_of_grid_, *cache_, near.at_point[i], time, zone);
            if (here && !here->before.local_mean_time && Agrees(stated, *here)) {
                result.verdict = here->kind == ClockKind::Repeated ? ZoneVerdict::RepeatedHour : ZoneVerdict::Ok;
                return result;
            }
        }
        for (int i = 0; i < near.within_reach_count; ++i) {
            ZoneId zone = 0;
            const std::optional<ClockMeaning> there =
                MeaningAt(zone_of_grid_, *cache_, near.within_reach[i], time, zone);
            if (there && !there->before.local_mean_time && Agrees(stated, *there)) {
                result.verdict = ZoneVerdict::Border;
                result.other = result.clock;
                result.clock = ClockOf(zone, Agrees(stated, there->before) ? there->before : there->after);
                return result;
            }
        }
    }
    // The fix keeps the clock time and takes the place's setting.
    result.verdict = ZoneVerdict::Flag;
    SetFix(result, *cache_, at_place, time, meaning->before);
    return result;
}
