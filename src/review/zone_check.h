#pragma once
// The zone check: the UTC offset a chart states against the offsets that the
// time-zone database gives the zones at and near its place, at its local
// date and clock time. It flags; only a run asked to fix zones writes a
// flagged chart with the zone of its place.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart.h"
#include "result.h"

// How a run treats zones: not at all, checked, or checked and fixed.
enum class ZoneChecking : uint8_t { Off, Check, Fix };

enum class ZoneVerdict : uint8_t {
    Ok,             // the zone at the place gives the stated offset
    Border,         // only a zone within about 10 km gives it
    Flag,           // no zone near the place gives it
    SkippedHour,    // the clock time fell in an hour the clocks skipped
    RepeatedHour,   // it fell in an hour the clocks went through twice; either offset holds
    NotChecked,     // before 1900, no zone at the place, no history there, or a doubtful date
};

// Why a chart got no verdict.
enum class ZoneUnchecked : uint8_t {
    None, Before1900, NoPlace, NoZoneAtPlace, NoHistory, DoubtfulMoment, ZoneBeyondRange,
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
    // Flag, SkippedHour, RepeatedHour: the zone at the place; Border: the
    // zone near it that gives the stated offset.
    ZoneClock clock;
    // SkippedHour and RepeatedHour: the clock after the change; Border: the
    // zone at the place.
    ZoneClock other;
    // Flag: the zone and daylight saving code the chart is written with
    // when zones are fixed.
    double fixed_zone = 0.0;
    int32_t fixed_dst_code = 0;
};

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

    std::unique_ptr<ZoneDatabase> database_;
    std::unique_ptr<ZoneYearCache> cache_;
    // The database's id of each zone the place table names; -1 for one it
    // does not hold.
    std::vector<int32_t> zone_of_grid_;
};
