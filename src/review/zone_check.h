#pragma once
// The zone check: the UTC offset a chart states against the offsets that the
// time-zone database gives the zones at and near its place, at its local
// date and clock time, and those that part of a zone used where the
// database gives only its main city's history. It flags; only a run asked
// to fix zones writes a flagged chart with the zone of its place, and only
// where one explanation fits.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart.h"
#include "files.h"
#include "review.h"

// Why the main city's history is not the place's; the findings word each.
enum class MainCityPeriod : uint8_t {
    UsLocalOption,          // US summer time before 1967, outside the wars
    ChicagoOnEasternTime,   // Chicago alone on Eastern time in 1936
    CentralTimeKept,        // Ohio, Kentucky, Tennessee, Indiana, Georgia
    UnoccupiedFrance,       // the free zone, June 1940 to November 1942
    AlsaceMoselle,          // German until the armistice of 1918
    NorthVietnam,           // Hanoi's history, before 1954
};

enum class ZoneVerdict : uint8_t {
    Ok,             // the zone at the place gives the stated offset
    Border,         // only a zone within about 10 km gives it
    // The database gives the zone its main city's history, and the place
    // lies where part of the zone used the stated offset then (zone_periods.h).
    MainCity,
    Flag,           // no zone near the place gives it
    // UTC+00:00, which no zone at or near the place used: perhaps the
    // moment's universal time, so no zone fix can be right.
    UniversalTime,
    SkippedHour,    // the clock time fell in an hour the clocks skipped
    RepeatedHour,   // it fell in an hour the clocks went through twice; either offset holds
    NotChecked,     // before 1900, no zone at the place, no history there, or a doubtful date
};

// Why a chart got no verdict.
enum class ZoneUnchecked : uint8_t {
    None, Before1900, NoPlace, NoZoneAtPlace, NoHistory, DoubtfulMoment, ZoneBeyondRange,
};

// What explains a flagged chart's offset. Only a single explanation is
// fixed: the same offset can also be a clock given in another zone.
enum class FlagExplanation : uint8_t {
    None,            // none of these, or more than one
    OtherSeason,     // summer time forgotten or added: the place's offset in another season
    SignTurned,      // the place's offset with its sign turned
    LocalMeanTime,   // local mean time at a place that kept a zone
};

// Why a flagged chart is written as it stands even when zones are fixed.
enum class ZoneNotFixed : uint8_t {
    None,               // it is fixed
    NoExplanation,      // no single explanation
    ZonesDisagree,      // the zones at and near the place gave different offsets
    NoZoneToWrite,      // the place's clock then was local mean time or tzdata's placeholder
};

// A zone's clock at the chart's moment, as the findings name it.
struct ZoneClock {
    std::string_view zone;   // "Europe/Budapest"
    int32_t utc_offset_seconds = 0;
    bool daylight_saving = false;
    std::string abbreviation;   // "CEST"
};

struct ZoneCheckResult {
    ZoneVerdict verdict = ZoneVerdict::NotChecked;
    ZoneUnchecked unchecked = ZoneUnchecked::None;
    // Flag, UniversalTime, MainCity, SkippedHour, RepeatedHour: the zone at
    // the place; Border: the zone near it that gives the stated offset.
    ZoneClock clock;
    // SkippedHour and RepeatedHour: the clock after the change; Border: the
    // zone at the place; MainCity: the clock part of the zone kept (its zone
    // the other zone whose clock it was, if any).
    ZoneClock other;
    MainCityPeriod period = MainCityPeriod::UsLocalOption;   // MainCity
    // Flag and UniversalTime, where more than one zone lies at or near the
    // place: each with its clock, those at the place first in the boundary
    // data's order.
    std::vector<ZoneClock> zones;
    int zones_at_place = 0;   // of `zones`, the first ones
    // Flag: what explains the offset, and whether the fix is written.
    FlagExplanation explanation = FlagExplanation::None;
    ZoneNotFixed not_fixed = ZoneNotFixed::NoExplanation;
    // Flag, when `not_fixed` is None: the zone and daylight saving code the
    // chart is written with when zones are fixed.
    double fixed_zone = 0.0;
    int32_t fixed_dst_code = 0;

    bool Fixable() const { return verdict == ZoneVerdict::Flag && not_fixed == ZoneNotFixed::None; }
};

struct CivilTime;
class ZoneDatabase;
class ZoneYearCache;

// Checks charts one after another; it keeps the offsets it has read per zone
// and year, so one checker belongs to one thread.
class ZoneChecker {
public:
    // Loads the time-zone database the program carries; null, with the
    // reason in `failure`, when a zone cannot be loaded.
    static std::unique_ptr<ZoneChecker> Load(Result &failure);
    ~ZoneChecker();
    ZoneChecker(const ZoneChecker &) = delete;
    ZoneChecker &operator=(const ZoneChecker &) = delete;

    // `doubt` is why the checks of doubtful data leave the chart without a
    // verdict (its date, clock time, coordinates or zone); None when they
    // do not.
    ZoneCheckResult Check(const Chart &chart, ZoneUnchecked doubt);

private:
    explicit ZoneChecker(std::unique_ptr<ZoneDatabase> database);
    // Gives the MainCity verdict where a period of the zone at the place
    // holds and part of the zone used the stated offset then.
    bool CheckPeriods(ZoneCheckResult &result, uint16_t zone, const CivilTime &time, const Chart &chart,
                      int32_t stated);

    std::unique_ptr<ZoneDatabase> database_;
    std::unique_ptr<ZoneYearCache> cache_;
    // The database's id of each zone the place table names; -1 for one it
    // does not hold.
    std::vector<int32_t> zone_of_grid_;
};
