#pragma once
// Reading one AAF record into a chart, apart from the store, so that records
// of one text can be read on more than one thread.

#include <cstdint>
#include <string_view>

#include "chart.h"

// Every record starts just past this tag.
constexpr std::string_view kAafRecordTag = "#A93:";

// Reads the record whose text starts at `cursor` (just past its "#A93:"),
// looking no further than `end`, the text's NUL. A day is clamped to its
// month's length in `month_length`. Every member of the chart is set except
// `gregorian` for a record without a date, which keeps the calendar of the
// chart read before it; false for such a record.
bool ParseAafRecord(const char *cursor, const char *end, const int32_t (&month_length)[12], Chart &chart,
                    char (&notes)[kNotesSize]);
