#pragma once
// Periods in which the time-zone database's history of a zone is that of its
// main city, not of the whole zone: its own comments and the backzone notes
// say so. A chart of such a period that states an offset which part of the
// zone really used then differs from the main city, and is no fault.

#include <cstdint>
#include <span>
#include <string_view>

#include "zone_check.h"
#include "zones.h"

struct GeoPoint {
    double latitude;
    double longitude;
};

// What part of the zone used instead of the main city's clock.
enum class AcceptedClock : uint8_t {
    StandardDuringSaving,   // the zone's standard time while its main city kept summer time
    FixedOffset,            // `offset_seconds`, all through the period
    OtherZone,              // the clock of `other_zone`, a zone the programs carry
    OffsetSpans,            // `spans`: the offsets of a history the programs do not carry
};

// An offset from a local time on; it holds until the next span's.
struct OffsetSpan {
    CivilTime from;
    int32_t utc_offset_seconds;
};

struct ZonePeriod {
    MainCityPeriod period;
    std::span<const std::string_view> zones;
    // Local times: the period holds from `from` up to, not including, `until`.
    CivilTime from;
    CivilTime until;
    // A place inside this polygon (no polygon: anywhere in the zones).
    std::span<const GeoPoint> region;
    // Within this distance of the zone's main city the database's history
    // is the place's own; 0: the region lies away from it.
    double main_city_radius_km;
    AcceptedClock accepted;
    int32_t offset_seconds;
    std::string_view other_zone;
    std::span<const OffsetSpan> spans;
};

// Every period, in the order the README lists them.
std::span<const ZonePeriod> ZonePeriods();

// Whether the period covers the zone, `time` and the place: in its region,
// away from the zone's main city.
bool PeriodHolds(const ZonePeriod &period, std::string_view zone, const CivilTime &time, double latitude,
                 double longitude);

// The offset a period of spans gives at `time`; false before its first.
bool SpanOffsetAt(std::span<const OffsetSpan> spans, const CivilTime &time, int32_t &utc_offset_seconds);

// Whether a local time comes before another.
bool IsEarlier(const CivilTime &left, const CivilTime &right);
