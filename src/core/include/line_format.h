#pragma once
// A text format of one line per chart, as CSV and NUM are: the store that
// holds the charts walks them and writes each one's line.

#include <cstddef>

#include "chart.h"

struct LineFormat {
    // Composes the line of a chart with its notes, line end included, into
    // `out`; returns the end, where no NUL is written. The notes stay a
    // field: measuring them costs, and only some formats write them.
    char *(*compose)(const Chart &chart, const char (&notes)[kNotesSize], char *out);
    // The most bytes a line can take.
    size_t longest_line;
};
