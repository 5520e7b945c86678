#pragma once
// The database's answers kept per zone and year, so that a run asking about
// many charts reads each zone-year from cctz once and then answers with a
// few comparisons. One cache per thread or run: it is not shared.

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "zone_database.h"

class ZoneYearCache {
public:
    // The database must outlive the cache.
    explicit ZoneYearCache(const ZoneDatabase &database) : database_(database) {}

    // nullopt for an id outside the catalogue.
    std::optional<ClockMeaning> Meaning(ZoneId zone, const CivilTime &time);

private:
    const ZoneDatabase &database_;
    std::unordered_map<std::uint64_t, ZoneYear> years_;
};
