#pragma once
// The zone files carried in the program, made from Debian's tzdata by
// embed_zone_files.py into the committed embedded_zones.cpp: the zones of
// its zone.tab, sorted by name, each a whole TZif file inside one byte array.

#include <cstddef>
#include <cstdint>

struct EmbeddedZone {
    const char *name;
    std::uint32_t offset;  // into kEmbeddedZoneBytes
    std::uint32_t size;
};

extern const char kEmbeddedTzdataVersion[];
extern const EmbeddedZone kEmbeddedZones[];
extern const std::size_t kEmbeddedZoneCount;
extern const unsigned char kEmbeddedZoneBytes[];
