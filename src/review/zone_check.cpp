#include "zone_check.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "chart.h"
#include "zones.h"
#include "zone_periods.h"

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

// tzdata's placeholder for a place not yet inhabited: no clock to write.
bool IsPlaceholder(const ZoneOffset &offset)
{
    return offset.Abbreviation() == "-00";
}

// Whether the stated offset is one the clock showed. In the repeated hour of
// a zone's first change the clock showed local mean time, then the zone:
// either holds, the first only for a chart in local mean time, and never
// tzdata's placeholder.
bool States(const ClockMeaning &meaning, int32_t stated, bool local_mean_time)
{
    for (const ZoneOffset *side : {&meaning.before, &meaning.after}) {
        if (side->local_mean_time) {
            if (meaning.kind == ClockKind::Repeated && !IsPlaceholder(*side) &&
                (local_mean_time || Agrees(stated, *side)))
                return true;
        } else if (!local_mean_time && Agrees(stated, *side)) {
            return true;
        }
    }
    return false;
}

// The setting a fix would write and the other zones are compared with: the
// one before a change, unless that was local mean time.
const ZoneOffset &SettingOf(const ClockMeaning &meaning)
{
    return meaning.before.local_mean_time ? meaning.after : meaning.before;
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

// Noon of the 15th of a month counted from year 0: well away from any clock
// change.
CivilTime MidMonth(long long month)
{
    CivilTime probe;
    probe.year = static_cast<int>(month / 12);
    probe.month = static_cast<int>(month % 12) + 1;
    probe.day = 15;
    probe.hour = 12;
    return probe;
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
            const std::optional<ClockMeaning> there = cache.Meaning(zone, MidMonth(month + side * distance));
            if (there && !there->before.daylight_saving && !there->before.local_mean_time &&
                !IsPlaceholder(there->before))
                return there->before.utc_offset_seconds;
        }
    }
    return std::nullopt;
}

// How far around a chart's month the offsets of other seasons are looked
// for: a summer time forgotten or added is that of the same year or the next.
constexpr int kSeasonMonths = 12;

// The offsets the zone's clock showed in the seasons around `time`, at
// mid-month, and its nearest standard time; none of local mean time or the
// placeholder.
std::vector<int32_t> SeasonalOffsets(ZoneYearCache &cache, ZoneId zone, const CivilTime &time)
{
    std::vector<int32_t> offsets;
    const auto add = [&offsets](int32_t offset) {
        for (const int32_t known : offsets)
            if (std::abs(known - offset) < kOffsetTolerance)
                return;
        offsets.push_back(offset);
    };
    const long long month = static_cast<long long>(time.year) * 12 + (time.month - 1);
    for (long long probe_month = month - kSeasonMonths; probe_month <= month + kSeasonMonths; ++probe_month) {
        const std::optional<ClockMeaning> there = cache.Meaning(zone, MidMonth(probe_month));
        if (there && !there->before.local_mean_time && !IsPlaceholder(there->before))
            add(there->before.utc_offset_seconds);
    }
    if (const std::optional<int32_t> standard = NearestStandardOffset(cache, zone, time))
        add(*standard);
    return offsets;
}

bool AmongOffsets(int32_t stated, const std::vector<int32_t> &offsets)
{
    for (const int32_t offset : offsets)
        if (std::abs(stated - offset) < kOffsetTolerance)
            return true;
    return false;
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
    const bool local_mean_time = chart.dst_code == -1;
    const int32_t stated = static_cast<int32_t>(
        std::lround((-chart.zone + DaylightSavingHours(chart.dst_code)) * 3600.0));

    // The zones at the place, in the boundary data's order (two where
    // boundaries overlap, each its own), then those within reach.
    struct Nearby {
        ZoneId zone;
        ClockMeaning meaning;
        bool at_point;
    };
    std::vector<Nearby> zones;
    for (int i = 0; i < near.at_point_count + near.within_reach_count; ++i) {
        const bool at_point = i < near.at_point_count;
        ZoneId zone = at_place;
        const std::optional<ClockMeaning> here =
            i == 0 ? meaning
                   : MeaningAt(zone_of_grid_, *cache_,
                               at_point ? near.at_point[i] : near.within_reach[i - near.at_point_count], time, zone);
        if (here && !(here->before.local_mean_time && here->after.local_mean_time))
            zones.push_back({zone, *here, at_point});
    }

    for (const Nearby &zone : zones) {
        if (zone.at_point && States(zone.meaning, stated, local_mean_time)) {
            result.verdict = zone.meaning.kind == ClockKind::Repeated ? ZoneVerdict::RepeatedHour : ZoneVerdict::Ok;
            return result;
        }
    }
    if (!local_mean_time && CheckPeriods(result, zones.front().zone, time, chart, stated))
        return result;
    if (!local_mean_time) {
        for (const Nearby &zone : zones) {
            if (!zone.at_point && States(zone.meaning, stated, false)) {
                result.verdict = ZoneVerdict::Border;
                result.other = result.clock;
                result.clock = ClockOf(zone.zone, Agrees(stated, zone.meaning.before) ? zone.meaning.before
                                                                                       : zone.meaning.after);
                return result;
            }
        }
    }

    const ZoneOffset &setting = SettingOf(*meaning);
    result.clock = ClockOf(at_place, setting);
    bool zones_disagree = false;
    if (zones.size() > 1) {
        for (const Nearby &zone : zones) {
            const ZoneOffset &theirs = SettingOf(zone.meaning);
            result.zones.push_back(ClockOf(zone.zone, theirs));
            result.zones_at_place += zone.at_point ? 1 : 0;
            zones_disagree = zones_disagree || !Agrees(setting.utc_offset_seconds, theirs);
        }
    }
    const std::vector<int32_t> seasons = SeasonalOffsets(*cache_, at_place, time);
    if (!local_mean_time && std::abs(stated) < kOffsetTolerance) {
        bool used_here = AmongOffsets(0, seasons);
        for (size_t i = 1; i < zones.size() && !used_here; ++i)
            used_here = AmongOffsets(0, SeasonalOffsets(*cache_, zones[i].zone, time));
        if (!used_here) {
            result.verdict = ZoneVerdict::UniversalTime;
            return result;
        }
    }

    result.verdict = ZoneVerdict::Flag;
    if (local_mean_time) {
        result.explanation = FlagExplanation::LocalMeanTime;
    } else {
        const bool other_season = AmongOffsets(stated, seasons);
        const bool sign_turned = std::abs(setting.utc_offset_seconds) >= kOffsetTolerance &&
                                 std::abs(stated + setting.utc_offset_seconds) < kOffsetTolerance;
        if (other_season != sign_turned)
            result.explanation = other_season ? FlagExplanation::OtherSeason : FlagExplanation::SignTurned;
    }
    // The fix keeps the clock time and takes the place's setting.
    if (result.explanation == FlagExplanation::None)
        result.not_fixed = ZoneNotFixed::NoExplanation;
    else if (zones_disagree)
        result.not_fixed = ZoneNotFixed::ZonesDisagree;
    else if (setting.local_mean_time || IsPlaceholder(setting))
        result.not_fixed = ZoneNotFixed::NoZoneToWrite;
    else
        result.not_fixed = ZoneNotFixed::None;
    if (result.not_fixed == ZoneNotFixed::None)
        SetFix(result, *cache_, at_place, time, setting);
    return result;
}

bool ZoneChecker::CheckPeriods(ZoneCheckResult &result, ZoneId zone, const CivilTime &time, const Chart &chart,
                               int32_t stated)
{
    const std::string_view name = ZoneName(zone);
    for (const ZonePeriod &period : ZonePeriods()) {
        if (!PeriodHolds(period, name, time, chart.latitude, chart.longitude))
            continue;
        ZoneClock kept;
        bool agrees = false;
        switch (period.accepted) {
        case AcceptedClock::StandardDuringSaving: {
            const std::optional<ClockMeaning> meaning = cache_->Meaning(zone, time);
            if (!meaning || !meaning->before.daylight_saving)
                break;
            if (const std::optional<int32_t> standard = NearestStandardOffset(*cache_, zone, time)) {
                kept.utc_offset_seconds = *standard;
                agrees = std::abs(stated - *standard) < kOffsetTolerance;
            }
            break;
        }
        case AcceptedClock::FixedOffset:
            kept.utc_offset_seconds = period.offset_seconds;
            agrees = std::abs(stated - period.offset_seconds) < kOffsetTolerance;
            break;
        case AcceptedClock::OtherZone: {
            const std::optional<ZoneId> other = FindZone(period.other_zone);
            const std::optional<ClockMeaning> meaning = other ? cache_->Meaning(*other, time) : std::nullopt;
            if (!meaning || !States(*meaning, stated, false))
                break;
            kept = ClockOf(*other, Agrees(stated, meaning->before) ? meaning->before : meaning->after);
            agrees = true;
            break;
        }
        case AcceptedClock::OffsetSpans:
            agrees = SpanOffsetAt(period.spans, time, kept.utc_offset_seconds) &&
                     std::abs(stated - kept.utc_offset_seconds) < kOffsetTolerance;
            break;
        }
        if (agrees) {
            result.verdict = ZoneVerdict::MainCity;
            result.period = period.period;
            result.other = std::move(kept);
            return true;
        }
    }
    return false;
}
