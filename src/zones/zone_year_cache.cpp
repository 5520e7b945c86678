#include "zone_year_cache.h"

std::optional<ClockMeaning> ZoneYearCache::Meaning(ZoneId zone, const CivilTime &time)
{
    const YearSecond moment = SplitYear(time);
    // The zone id in the top 16 bits, the year (as two's complement) below.
    const std::uint64_t key = (std::uint64_t{zone} << 48) | (static_cast<std::uint64_t>(moment.year) & 0xFFFFFFFFFFFFu);
    auto found = years_.find(key);
    if (found == years_.end()) {
        std::optional<ZoneYear> year = database_.Year(zone, moment.year);
        if (!year) {
            return std::nullopt;
        }
        found = years_.emplace(key, std::move(*year)).first;
    }
    return found->second.Meaning(moment.seconds_into_year);
}
