#pragma once
// Morinus chart files (.hor): 27 values pickled one after another, in any
// pickle protocol Morinus ever saved with. Read into a chart whose texts are
// in one of the Windows code pages.

#include <cstddef>
#include <string>

#include "chart.h"
#include "encodings.h"

struct MorinusChart {
    Chart chart;
    char notes[kNotesSize];
    // The altitude, and each text with a character that the code page
    // cannot hold, written "?".
    ChartReadNotes read_notes;
};

// The name and the place items as the file holds them, before they are split
// into the chart's fields; in the code page's bytes, "?" for a character it
// cannot hold.
struct MorinusItemTexts {
    std::string name;
    std::string place;
};

// Decodes the chart of a Morinus chart file's bytes, and where `texts` is
// given the item texts too. False when they are not a complete sequence of
// the 27 values, or a value is of the wrong kind or out of range; `chart` is
// then in no defined state. What follows the 27th value is not read. A chart
// whose name item is empty or blank takes the name of the file at `path`
// (UTF-8), without its ".hor", as its name.
bool DecodeMorinusChart(const unsigned char *bytes, size_t size, const UpperHalf &page, MorinusChart &chart,
                        const std::string &path = {}, MorinusItemTexts *texts = nullptr);
