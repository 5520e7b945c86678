#pragma once
// What a run noticed about a chart: a value its target could not keep, a
// doubtful value in the input, or a chart written before. Findings never
// change a chart; they are counted for the run's summary and, when asked
// for, kept one by one for the report.

#include <cstdint>
#include <string>

#include "read_notes.h"

enum class FindingKind : uint8_t {
    NotKept,             // the target has no such field
    Cut,                 // a text cut to the target's field
    LetterReplaced,      // letters the code page could not hold, written "?"
    Changed,             // written otherwise, such as rounded
    OtherForm,           // written in another form that keeps its meaning (detail: a HeldForm)
    Check,               // a doubtful value in the input
    Duplicate,           // a chart written before (detail 1: left out)
    PossibleDuplicate,   // the same name and date as a chart before, another moment or place
    ZoneAgrees,          // the zone check found the zone right; counted, never reported
    ZoneFixed,           // written with the zone of its place, on request
};

// How a value is held in another form that keeps what it means.
enum class HeldForm : uint8_t {
    SavingInZone,      // daylight saving folded into the zone: the same moment
    MeanTimeAsZone,    // local mean time written as a zone of the same offset
};

// The checks of doubtful input data, each a bit of a chart's check mask.
enum class CheckKind : uint8_t {
    ImpossibleDate,
    ClockTimePastDay,
    GregorianBeforeReform,
    ZoneFarFromLongitude,
    LatitudeOutOfRange,
    LongitudeOutOfRange,
    EmptyName,
    NoCoordinates,
    // The verdicts of the zone check (zone_check.h) other than "ok".
    ZoneOfNearbyPlace,
    ZoneNotUsedThere,
    ClockTimeSkipped,
    ClockTimeRepeated,
    ZoneNotChecked,
    ZoneDiffersFromMainCity,   // information, like ZoneNotChecked: no doubt about the chart
    ZoneInUniversalTime,

    ZoneBeyondFourteenHours,
};

constexpr int kCheckKindCount = 16;

constexpr uint16_t CheckBit(CheckKind kind)
{
    return static_cast<uint16_t>(1u << static_cast<unsigned>(kind));
}

struct Finding {
    FindingKind kind;
    ChartField field;
    // The CheckKind of a check; the characters kept of a cut text; the
    // HeldForm of a value in another form; 1 for a duplicate left out; else 0.
    int detail = 0;
    std::string before;   // UTF-8, as the input held it
    std::string after;    // UTF-8, as the target holds it
    std::string text;     // worded for a user
};

// Where a chart came from, as a report names it.
struct FoundChart {
    std::string input;    // the file or folder of the list
    std::string record;   // "12" for the 12th record of a database, the file name of a chart file in a folder
    std::string name;     // UTF-8
};
