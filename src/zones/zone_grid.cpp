#include "zones.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

#include "zone_grid_table.inc"

// geo-tz's root box, whose midpoints the table's cells share: the poles and
// the date line are moved just inside it.
constexpr double kTop = 89.9999;
constexpr double kBottom = -89.9999;
constexpr double kLeft = -179.9999;
constexpr double kRight = 179.9999;

constexpr std::size_t kInnerWordCount = std::size(kZoneGridInnerWords);
constexpr std::size_t kLeafCount = std::size(kZoneGridLeaves);
constexpr std::size_t kDeepLeafByteCount = std::size(kZoneGridDeepLeaves);
constexpr std::size_t kCellCount = std::size(kZoneGridCellPalettes);
constexpr std::size_t kPaletteCount = std::size(kZoneGridPalettes);
constexpr std::size_t kLeafZoneCount = std::size(kZoneGridLeafZones);
constexpr int kZoneCount = static_cast<int>(std::size(kZoneGridZoneNames));

static_assert(kZoneGridNodeCount <= kInnerWordCount * 64);
static_assert(std::size(kZoneGridInnerBefore) == (kInnerWordCount + 3) / 4);
static_assert(kZoneGridDeepLeafCount <= kDeepLeafByteCount * 2);
static_assert(kZoneGridMostAtPoint <= static_cast<int>(NearbyZones{}.at_point.size()));
static_assert(kZoneGridMostWithinReach <= static_cast<int>(NearbyZones{}.within_reach.size()));

bool IsInner(std::uint32_t node)
{
    return (kZoneGridInnerWords[node / 64] >> (node % 64)) & 1u;
}

// The inner nodes before `node` in level order: counted up to its run of 256
// nodes, then word by word.
std::uint32_t InnerBefore(std::uint32_t node)
{
    std::uint32_t count = kZoneGridInnerBefore[node / 256];
    for (std::uint32_t word = node / 256 * 4; word < node / 64; ++word)
        count += static_cast<std::uint32_t>(std::popcount(kZoneGridInnerWords[word]));
    const std::uint64_t below = kZoneGridInnerWords[node / 64] & ((std::uint64_t{1} << (node % 64)) - 1);
    return count + static_cast<std::uint32_t>(std::popcount(below));
}

// Copies a leaf's list of zones that starts at `at`; false where the list
// would run past the table or hold more than fits, or a zone past the names.
template <std::size_t Size>
bool ReadZones(std::size_t &at, std::array<std::uint16_t, Size> &zones, int &count)
{
    if (at >= kLeafZoneCount)
        return false;
    const std::size_t length = kZoneGridLeafZones[at++];
    if (length > Size || length > kLeafZoneCount - at)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (kZoneGridLeafZones[at + i] >= kZoneCount)
            return false;
        zones[i] = kZoneGridLeafZones[at + i];
    }
    at += length;
    count = static_cast<int>(length);
    return true;
}

}  // namespace

NearbyZones ZonesNear(double latitude, double longitude)
{
    // Written so that NaN fails too.
    if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0))
        return {};
    const double lat = latitude > kTop ? kTop : latitude < kBottom ? kBottom : latitude;
    const double lon = longitude > kRight ? kRight : longitude < kLeft ? kLeft : longitude;

    // The same box, midpoints and comparisons as geo-tz's own index, so that a
    // point on a cell's edge falls into the cell geo-tz puts it in.
    double top = kTop, bottom = kBottom, left = kLeft, right = kRight;
    double middle_latitude = 0.0, middle_longitude = 0.0;
    std::uint32_t node = 0;
    int depth = 0;
    std::uint32_t cell = 0;
    for (; IsInner(node); ++depth) {
        if (depth >= kZoneGridDepth)
            return {};
        if (depth == kZoneGridPaletteDepth)
            cell = InnerBefore(node) - kZoneGridFirstCellInner;
        unsigned child;
        if (lat >= middle_latitude && lon >= middle_longitude) {
            child = 0;
            bottom = middle_latitude;
            left = middle_longitude;
        } else if (lat >= middle_latitude) {
            child = 1;
            bottom = middle_latitude;
            right = middle_longitude;
        } else if (lon < middle_longitude) {
            child = 2;
            top = middle_latitude;
            right = middle_longitude;
        } else {
            child = 3;
            top = middle_latitude;
            left = middle_longitude;
        }
        const std::uint64_t next = 1 + 4 * std::uint64_t{InnerBefore(node)} + child;
        if (next >= kZoneGridNodeCount)
            return {};
        node = static_cast<std::uint32_t>(next);
        middle_latitude = (top + bottom) / 2;
        middle_longitude = (left + right) / 2;
    }

    const std::uint32_t leaf = node - InnerBefore(node);
    std::size_t at;
    if (depth <= kZoneGridPaletteDepth) {
        if (leaf >= kLeafCount)
            return {};
        at = kZoneGridLeaves[leaf];
    } else {
        // A leaf below its cell of kZoneGridPaletteDepth: four bits choosing
        // among the kinds of leaves in that cell.
        const std::uint32_t deep = leaf - static_cast<std::uint32_t>(kLeafCount);
        if (leaf < kLeafCount || deep >= kZoneGridDeepLeafCount || cell >= kCellCount)
            return {};
        const unsigned choice = (kZoneGridDeepLeaves[deep / 2] >> (4 * (deep % 2))) & 0xFu;
        const std::size_t palette = kZoneGridCellPalettes[cell];
        if (palette >= kPaletteCount || choice >= kZoneGridPalettes[palette] || palette + 1 + choice >= kPaletteCount)
            return {};
        at = kZoneGridPalettes[palette + 1 + choice];
    }
    NearbyZones zones;
    if (!ReadZones(at, zones.at_point, zones.at_point_count) ||
        !ReadZones(at, zones.within_reach, zones.within_reach_count))
        return {};
    return zones;
}

int ZoneGridZoneCount()
{
    return kZoneCount;
}

std::string_view ZoneGridZoneName(int index)
{
    if (index < 0 || index >= kZoneCount)
        return {};
    return kZoneGridZoneNames[index];
}
