#pragma once
// The IANA zones in use at a place and within about ten kilometres of it,
// from a table made by tools/zone-grid/make_zone_grid.js out of
// timezone-boundary-builder's boundaries (© OpenStreetMap contributors, ODbL).
// A zone is a number into the table's list of zone.tab names.

#include <array>
#include <cstdint>
#include <string_view>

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
