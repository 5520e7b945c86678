#pragma once
// The 27 items of a Morinus chart file, in file order, each pickled on its
// own. The reader and the writer both follow this table.

#include <array>
#include <cstddef>
#include <string_view>

enum class MorinusItem : size_t {
    Name, Male, ChartType, BeforeEra, Year, Month, Day, Hour, Minute, Second, Calendar,
    ZoneKind, ZoneEast, ZoneHours, ZoneMinutes, DaylightSaving, Place,
    LongitudeDegrees, LongitudeMinutes, LongitudeSeconds, East,
    LatitudeDegrees, LatitudeMinutes, LatitudeSeconds, North, Altitude, Notes,
};

constexpr size_t kMorinusItemCount = 27;

// A text, an integer, or a flag (an integer that is true when not 0; Morinus
// writes Python's booleans).
enum class MorinusItemKind { Text, Integer, Flag };

constexpr std::array<MorinusItemKind, kMorinusItemCount> kMorinusItemKinds = [] {
    std::array<MorinusItemKind, kMorinusItemCount> kinds{};
    kinds.fill(MorinusItemKind::Integer);
    for (const MorinusItem text : {MorinusItem::Name, MorinusItem::Place, MorinusItem::Notes})
        kinds[static_cast<size_t>(text)] = MorinusItemKind::Text;
    for (const MorinusItem flag : {MorinusItem::Male, MorinusItem::BeforeEra, MorinusItem::ZoneEast,
                                   MorinusItem::DaylightSaving, MorinusItem::East, MorinusItem::North})
        kinds[static_cast<size_t>(flag)] = MorinusItemKind::Flag;
    return kinds;
}();

static_assert(static_cast<size_t>(MorinusItem::Notes) + 1 == kMorinusItemCount);

// AAF's tag of a comment line. Morinus users write their notes as plain
// lines, where AAF keeps only lines that begin with "#": a plain line takes
// the tag on its way in, and a line that begins with it drops it on its way
// into a Morinus file.
constexpr std::string_view kCommentTag = "#COM:";

// Morinus's chart type of an event chart, and its zone kinds.
constexpr long long kMorinusEventChart = 4;
enum MorinusZoneKind : long long {
    kMorinusZoneTime = 0,
    kMorinusGreenwichTime = 1,
    kMorinusLocalMeanTime = 2,
    kMorinusLocalApparentTime = 3,
};
