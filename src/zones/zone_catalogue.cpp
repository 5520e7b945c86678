/*
 * Answers catalogue lookups from embedded tables. A zone's id is its index in kEmbeddedZones, so
 * ZoneName gives back the name FindZone was asked for.
 */
#include "zones.h"

#include <algorithm>

#include "embedded_zones.h"

std::size_t ZoneCount()
{
    return kEmbeddedZoneCount;
}

std::optional<ZoneId> FindZone(std::string_view name)
{
    const EmbeddedZone *end = kEmbeddedZones + kEmbeddedZoneCount;
    // Works only while kEmbeddedZones is sorted by name in byte order; the result may be a later
    // name, hence the equality check.
    const EmbeddedZone *found = std::lower_bound(
        kEmbeddedZones, end, name,
        [](const EmbeddedZone &zone, std::string_view wanted) { return std::string_view(zone.name) < wanted; });
    if (found == end || std::string_view(found->name) != name) {
        return std::nullopt;
    }
    return static_cast<ZoneId>(found - kEmbeddedZones);
}

std::string_view ZoneName(ZoneId zone)
{
    if (zone >= kEmbeddedZoneCount) {
        return {};
    }
    return kEmbeddedZones[zone].name;
}

std::string_view TimeZoneDataVersion()
{
    return kEmbeddedTzdataVersion;
}

std::string_view CctzVersion()
{
    return KELMORA_ABSEIL_VERSION;
}
