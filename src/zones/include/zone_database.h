#pragma once
// What a zone's clock meant at a local civil time, from the tz database the
// program carries (zone_catalogue.h), read through cctz.
//
// Threads: a loaded ZoneDatabase is immutable and may be shared by any
// number of threads. ZoneYearCache (zone_year_cache.h) answers the same
// questions fast and belongs to one thread or one run.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "result.h"
#include "zone_catalogue.h"

// A local time as written on a chart. Fields out of their range carry over
// as on a calendar: 24:00 on 31 December is the next year's first second.
struct CivilTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// One setting of a zone's clock.
struct ZoneOffset {
    std::int32_t utc_offset_seconds = 0;  // east of UTC
    bool daylight_saving = false;
    // Before the zone's first transition: the database holds no clock for
    // the place then, only the mean solar time of its main city ("LMT"),
    // or "-00" for a place not yet inhabited.
    bool local_mean_time = false;
    std::array<char, 16> abbreviation{};  // "CET", "+0630"; ends with a NUL

    std::string_view Abbreviation() const { return abbreviation.data(); }
};

enum class ClockKind {
    Unique,    // the clock showed this time once
    Skipped,   // the clock jumped over it (spring forward)
    Repeated,  // the clock showed it twice (fall back)
};

// For Unique, before and after are the same setting; otherwise before is the
// setting that ended at the transition and after the one that began.
struct ClockMeaning {
    ClockKind kind = ClockKind::Unique;
    ZoneOffset before;
    ZoneOffset after;
};

// A change of a zone's clock, placed in seconds from the first second of a
// calendar year of its local time. Its gap or fold may begin in the year
// before or end in the next.
struct ZoneChange {
    std::int64_t old_clock;  // the local time it jumps from
    std::int64_t new_clock;  // the local time it jumps to
    ZoneOffset offset;       // the setting from then on
};

// One zone's clock through one calendar year: the setting at the year's
// first second and the changes within it, in their order.
struct ZoneYear {
    ZoneOffset first;
    std::vector<ZoneChange> changes;
};

ClockMeaning MeaningInYear(const ZoneOffset &first, std::span<const ZoneChange> changes,
                           std::int64_t seconds_into_year);

// cctz stays behind this class: its callers see none of its headers.
class ZoneDatabase {
public:
    // Loads every zone of the catalogue, once per run. A zone cctz cannot
    // load fails the whole load, the failure naming the zone.
    static std::optional<ZoneDatabase> Load(Result &failure);

    ZoneDatabase(ZoneDatabase &&) noexcept;
    ZoneDatabase &operator=(ZoneDatabase &&) noexcept;
    ~ZoneDatabase();

    // The zone's clock through a year; nullopt for an id outside the
    // catalogue.
    std::optional<ZoneYear> Year(ZoneId zone, std::int64_t year) const;

private:
    struct LoadedZone;

    ZoneDatabase();

    std::vector<LoadedZone> zones_;
};

// The year of a civil time and its seconds from that year's first second,
// with out-of-range fields carried over.
struct YearSecond {
    std::int64_t year;
    std::int64_t seconds_into_year;
};
YearSecond SplitYear(const CivilTime &time);
