#pragma once
// The zones the program knows: those of the tz database's zone.tab, each
// with a small id (its place in the name order), and the version of the
// data ("2026f"). The catalogue is constant data: any thread may ask it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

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
