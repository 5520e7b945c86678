#pragma once
// The database's answers kept per zone and year, so that a run asking about
// many charts reads each zone-year from cctz once and then answers with a
// few comparisons. One cache per thread or run: it is not shared.

#include <cstdint>
#include <optional>
#include <vector>

#include "zone_database.h"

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
