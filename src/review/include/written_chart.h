#pragma once
// A chart as its target's own reader reads back what was written for it,
// and what the target's format holds at all.

#include <string>

#include "chart.h"
#include "code_page.h"
#include "read_notes.h"

// The members a format has a place for. A member it lacks is reported as
// not kept; one it has is compared.
struct FormatHolds {
    bool sex;
    bool clock_time;
    bool zone;
    bool place;
    bool coordinates;
    bool altitude;
    bool notes;
    // The forename and the surname are one text, the forename first.
    bool name_as_one_text;
    // The place and its country are one text, "Szeged (Hungary)".
    bool place_with_country;
};

// What each format holds, for the charts read from it as for those written.
extern const FormatHolds kAafHolds;
extern const FormatHolds kQckHolds;
extern const FormatHolds kCsvHolds;
extern const FormatHolds kNumHolds;
extern const FormatHolds kMorinusHolds;
extern const FormatHolds kTalmironHolds;

struct WrittenChart {
    Chart chart;
    char notes[kNotesSize];
    ChartReadNotes read_notes;
    // The texts of a target that joins them, as it holds them: the name
    // where it is one text, the place where its country is part of it.
    // Its reader splits them again, as its own rules say, which the
    // comparison must not take for a change.
    std::string name_text;
    std::string place_text;
};

// How a target's output is read back. The run collects the charts of every
// target but QCK as AAF records (the exchange); `from_exchange` makes the
// target's own record of a chart read back from that exchange record and
// reads it in turn, in place. Null where the collected record is the output.
struct WrittenForm {
    const char *name;   // "QCK", as the summary names the target
    const FormatHolds &holds;
    void (*from_exchange)(WrittenChart &written, const UpperHalf &page);
};

extern const WrittenForm kAafWritten;
extern const WrittenForm kQckWritten;
extern const WrittenForm kCsvWritten;
extern const WrittenForm kNumWritten;
extern const WrittenForm kMorinusWritten;

// A written record, read back by its store's own reader: an AAF record from
// just past its "#A93:" up to `end`, or a QCK line of `size` bytes, with the
// month tables of the store that wrote it.
void ReadBackAafRecord(const char *record, const char *end, const int32_t (&month_length)[12],
                       WrittenChart &written);
void ReadBackQckLine(const char *line, size_t size, const char (&month_names)[12][4], WrittenChart &written);
