/*
 * Loads the catalogue's zones through cctz and turns their transitions into tables of local clock
 * changes per year. Load builds the database; Year walks one zone's transitions and gives the
 * offset the year begins with and the changes that touch it; MeaningInYear decides from these
 * whether a local second occurs once, never or twice. SplitYear yields the year and second the two
 * take. Clock positions in a ZoneYear are local seconds from 1 January 00:00, not instants.
 */
#include "zones.h"

#include <algorithm>
#include <string>

#include "absl/time/internal/cctz/include/cctz/time_zone.h"
#include "embedded_zone_source.h"
#include "user_texts.h"

namespace cctz = absl::time_internal::cctz;

namespace {

const cctz::civil_second kUnixEpoch(1970, 1, 1);
// Long before the first clock any zone of the database sets.
const cctz::civil_second kBeforeAnyClock(1000, 1, 1);

using Instant = cctz::time_point<cctz::seconds>;

Instant InstantOf(std::int64_t unix_seconds)
{
    return Instant(cctz::seconds(unix_seconds));
}

// The instant of a transition: the local time it jumps from, on the clock
// in force until then.
std::int64_t TransitionSeconds(const cctz::time_zone::civil_transition &transition, std::int32_t old_offset)
{
    // The difference counts the local time as if it were UTC, so the offset comes off: a jump from
    // 1970-01-01 02:00 at offset 3600 happens at 7200 - 3600 = 3600.
    return (transition.from - kUnixEpoch) - old_offset;
}

ClockMeaning Unique(const ZoneOffset &offset)
{
    return {ClockKind::Unique, offset, offset};
}

}  // namespace

struct ZoneDatabase::LoadedZone {
    cctz::time_zone clock;
    // Unix seconds of the first transition; none: the zone never changed.
    std::optional<std::int64_t> first_transition;
};

namespace {

ZoneOffset OffsetAt(const cctz::time_zone &clock, std::optional<std::int64_t> first_transition,
                    std::int64_t unix_seconds)
{
    const cctz::time_zone::absolute_lookup reading = clock.lookup(InstantOf(unix_seconds));
    ZoneOffset offset;
    offset.utc_offset_seconds = reading.offset;
    offset.daylight_saving = reading.is_dst;
    offset.local_mean_time = first_transition && unix_seconds < *first_transition;
    // Bounded copy: the last byte stays the terminating NUL.
    const std::string_view abbreviation = reading.abbr;
    std::copy_n(abbreviation.data(), std::min(abbreviation.size(), offset.abbreviation.size() - 1),
                offset.abbreviation.data());
    return offset;
}

}  // namespace

// Defaulted here, since destroying or moving zones_ needs LoadedZone to be a complete type.
ZoneDatabase::ZoneDatabase() = default;
ZoneDatabase::ZoneDatabase(ZoneDatabase &&) noexcept = default;
ZoneDatabase &ZoneDatabase::operator=(ZoneDatabase &&) noexcept = default;
ZoneDatabase::~ZoneDatabase() = default;

std::optional<ZoneDatabase> ZoneDatabase::Load(Result &failure)
{
    ServeEmbeddedZones();
    ZoneDatabase database;
    database.zones_.reserve(ZoneCount());
    for (std::size_t id = 0; id < ZoneCount(); ++id) {
        const std::string name(ZoneName(static_cast<ZoneId>(id)));
        LoadedZone zone;
        // One unreadable zone fails the whole load; leaving it out would shift the ids of the
        // zones after it.
        if (!cctz::load_time_zone(name, &zone.clock)) {
            failure = Result::Failed(failure_text::kZoneDataNotReadable).About(name);
            return std::nullopt;
        }
        const Instant before_any_clock = InstantOf(kBeforeAnyClock - kUnixEpoch);
        cctz::time_zone::civil_transition transition;
        if (zone.clock.next_transition(before_any_clock, &transition)) {
            zone.first_transition = TransitionSeconds(transition, zone.clock.lookup(before_any_clock).offset);
        }
        // Pushed in id order, so that zones_[id] is the zone Year looks up.
        database.zones_.push_back(std::move(zone));
    }
    return database;
}

std::optional<ZoneYear> ZoneDatabase::Year(ZoneId zone_id, std::int64_t year) const
{
    if (zone_id >= zones_.size()) {
        return std::nullopt;
    }
    const LoadedZone &zone = zones_[zone_id];
    const cctz::civil_second year_start(year, 1, 1);
    const std::int64_t year_length = cctz::civil_second(year + 1, 1, 1) - year_start;
    // Three days before the year's first second in UTC is before it in
    // every zone's local time, since no offset reaches a day.
    std::int64_t instant = (year_start - kUnixEpoch) - 3 * 86400;

    ZoneYear zone_year;
    zone_year.first = OffsetAt(zone.clock, zone.first_transition, instant);
    cctz::time_zone::civil_transition transition;
    while (zone.clock.next_transition(InstantOf(instant), &transition)) {
        const std::int64_t old_clock = transition.from - year_start;
        const std::int64_t new_clock = transition.to - year_start;
        // Compares the earlier clock, so a change that sets the clock back from next year's
        // midnight into 31 December still counts for this year.
        if (std::min(old_clock, new_clock) >= year_length) {
            break;
        }
        // The offset in force until this transition is the one the previous step left, in the last
        // change or, before any change, in first.
        const std::int32_t old_offset =
            zone_year.changes.empty() ? zone_year.first.utc_offset_seconds : zone_year.changes.back().offset.utc_offset_seconds;
        const std::int64_t transition_instant = TransitionSeconds(transition, old_offset);
        // Each step must move forward, or the walk would never end.
        if (transition_instant <= instant) {
            break;
        }
        instant = transition_instant;
        const ZoneOffset offset = OffsetAt(zone.clock, zone.first_transition, instant);
        // Going back from 00:00 on 1 January to 23:00 gives clocks 0 and -3600: the repeated hour
        // lies in the old year, so only the new offset matters. A jump from -1800 to 1800 reaches
        // into this year and is kept.
        if (std::max(old_clock, new_clock) <= 0) {
            zone_year.first = offset;  // over before the year begins
        } else {
            zone_year.changes.push_back({old_clock, new_clock, offset});
        }
    }
    return zone_year;
}

// Expects changes in time order, as Year appends them: each one passed makes its offset the
// current one.
ClockMeaning MeaningInYear(const ZoneOffset &first, std::span<const ZoneChange> changes,
                           std::int64_t seconds_into_year)
{
    const ZoneOffset *current = &first;
    for (const ZoneChange &change : changes) {
        const std::int64_t gap_or_fold_start = std::min(change.old_clock, change.new_clock);
        const std::int64_t gap_or_fold_end = std::max(change.old_clock, change.new_clock);
        if (seconds_into_year < gap_or_fold_start) {
            return Unique(*current);
        }
        if (seconds_into_year < gap_or_fold_end) {
            // With clocks 7200 to 10800, seconds 7200 to 10799 are Skipped and 10800 already has
            // the new offset; from 10800 back to 7200 the same seconds are Repeated.
            const ClockKind kind = change.new_clock > change.old_clock ? ClockKind::Skipped : ClockKind::Repeated;
            return {kind, *current, change.offset};
        }
        current = &change.offset;
    }
    return Unique(*current);
}

YearSecond SplitYear(const CivilTime &time)
{
    // civil_second normalises fields out of range, so hour 24 on 31 December becomes second 0 of
    // the next year; the year is therefore read from moment, not from time.
    const cctz::civil_second moment(time.year, time.month, time.day, time.hour, time.minute, time.second);
    return {moment.year(), moment - cctz::civil_second(moment.year(), 1, 1)};
}
