/*
 * Answers from zone-years kept after their first use: year_places_ leads from zone and year to an
 * entry of years_, which marks its run in changes_. Years outside the kept range are fetched at
 * each call.
 */
#include "zones.h"

ZoneYearCache::ZoneYearCache(const ZoneDatabase &database) : database_(database), year_places_(ZoneCount()) {}

std::optional<ClockMeaning> ZoneYearCache::Meaning(ZoneId zone, const CivilTime &time)
{
    if (zone >= year_places_.size()) {
        return std::nullopt;
    }
    const YearSecond moment = SplitYear(time);
    const std::int64_t kept_index = moment.year - kFirstKeptYear;
    if (kept_index < 0 || kept_index >= kKeptYears) {
        const std::optional<ZoneYear> year = database_.Year(zone, moment.year);
        return MeaningInYear(year->first, year->changes, moment.seconds_into_year);
    }

    std::vector<std::uint32_t> &places = year_places_[zone];
    if (places.empty()) {
        places.resize(kKeptYears);
    }
    std::uint32_t &place = places[static_cast<std::size_t>(kept_index)];
    // Places are one above the index in years_, so the 0 that resize fills in means not yet
    // fetched; the first year kept gets place 1.
    if (place == 0) {
        const std::optional<ZoneYear> year = database_.Year(zone, moment.year);
        // The size of changes_ is taken before the insert, so it is where this year's run starts.
        years_.push_back({year->first, static_cast<std::uint32_t>(changes_.size()),
                          static_cast<std::uint32_t>(year->changes.size())});
        changes_.insert(changes_.end(), year->changes.begin(), year->changes.end());
        place = static_cast<std::uint32_t>(years_.size());
    }
    const KeptYear &kept = years_[place - 1];
    return MeaningInYear(kept.first, std::span<const ZoneChange>(changes_).subspan(kept.first_change, kept.change_count),
                         moment.seconds_into_year);
}
