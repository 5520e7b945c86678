#pragma once
// A chart as its target's own reader reads back what was written for it.

#include <string>

#include "chart.h"
#include "encodings.h"
#include "review.h"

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

// A written record, read back by its store's own reader: an AAF record from
// just past its "#A93:" up to `end`, or a QCK line of `size` bytes, with the
// month tables of the store that wrote it.
void ReadBackAafRecord(const char *record, const char *end, const int32_t (&month_length)[12],
                       WrittenChart &written);
void ReadBackQckLine(const char *line, size_t size, const char (&month_names)[12][4], WrittenChart &written);
