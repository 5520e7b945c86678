#pragma once
// The time zones the program carries: the catalogue of the tz database's
// zones, what a zone's clock meant at a local time (read through cctz), the
// answers kept per zone and year, and the zones at and near a place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "files.h"

// ==========================================================================
// The catalogue
// ==========================================================================

// The zones the program knows: those of the tz database's zone.tab, each
// with a small id (its place in the name order), and the version of the
// data ("2026f"). The catalogue is constant data: any thread may ask it.

using ZoneId = std::uint16_t;

std::size_t ZoneCount();
// nullopt for a name the database does not hold; names match exactly
// ("Europe/Budapest").
std::optional<ZoneId> FindZone(std::string_view name);
// The zone's name; empty for an id not below ZoneCount().
std::string_view ZoneName(ZoneId zone);
std::string_view TimeZoneDataVersion();
// The version of Debian's abseil whose cctz reads the zones, without
// Debian's revision ("20220623.1").
std::string_view CctzVersion();

// ==========================================================================
// The database
// ==========================================================================

// What a zone's clock meant at a local civil time, from the tz database the
// program carries (above), read through cctz.
//
// Threads: a loaded ZoneDatabase is immutable and may be shared by any
// number of threads. ZoneYearCache (below) answers the same
// questions fast and belongs to one thread or one run.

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

// ==========================================================================
// Answers per zone and year
// ==========================================================================

// The database's answers kept per zone and year, so that a run asking about
// many charts reads each zone-year from cctz once and then answers with a
// few comparisons. One cache per thread or run: it is not shared.

class ZoneYearCache {
public:
    // The years kept; a time outside them is answered from the database
    // each time it is asked.
    static constexpr std::int64_t kFirstKeptYear = 1800;
    static constexpr std::int64_t kKeptYears = 400;

    // The database must outlive the cache.
    explicit ZoneYearCache(const ZoneDatabase &database);

    // nullopt for an id outside the catalogue.
    std::optional<ClockMeaning> Meaning(ZoneId zone, const CivilTime &time);

private:
    struct KeptYear {
        ZoneOffset first;
        std::uint32_t first_change;  // into changes_
        std::uint32_t change_count;
    };

    const ZoneDatabase &database_;
    // Per zone, made when the zone is first asked: per kept year, one more
    // than its place in years_, 0 while the year was not asked.
    std::vector<std::vector<std::uint32_t>> year_places_;
    std::vector<KeptYear> years_;
    std::vector<ZoneChange> changes_;
};

// ==========================================================================
// The zones at and near a place
// ==========================================================================

// The IANA zones in use at a place and within about ten kilometres of it,
// from a table made by tools/zone-grid/make_zone_grid.js out of
// timezone-boundary-builder's boundaries (© OpenStreetMap contributors, ODbL).
// A zone is a number into the table's list of zone.tab names.

struct NearbyZones {
    // Usually one zone at a point; two where the boundaries overlap (disputed
    // land), in the boundary data's order, which names the zone the people
    // there keep first (Asia/Urumqi before Asia/Shanghai). None at sea.
    std::array<std::uint16_t, 4> at_point{};
    int at_point_count = 0;
    // The other zones within about ten kilometres: every zone within 10 km
    // of the point, and any other within 10 km of the table's cell that holds
    // it (up to 19 by 10 km at the equator, narrower towards the poles).
    std::array<std::uint16_t, 12> within_reach{};
    int within_reach_count = 0;
};

// Latitude in degrees north, longitude in degrees east. A place outside
// [-90, 90] x [-180, 180], or not a number, has no zones.
NearbyZones ZonesNear(double latitude, double longitude);

int ZoneGridZoneCount();
// The zone.tab name of a zone number; empty for a number out of range.
std::string_view ZoneGridZoneName(int index);
