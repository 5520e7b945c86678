#pragma once
// Reading one AAF record into a chart, apart from the store, so that records
// of one text can be read on more than one thread.

#include <cstdint>
#include <string_view>

#include "chart.h"
#include "encodings.h"

// Every record starts just past this tag.
constexpr std::string_view kAafRecordTag = "#A93:";

// The record after the one starting at `record` (just past its "#A93:"),
// just past its own tag; null when none starts before `text_end`.
const char *NextAafRecord(const char *record, const char *text_end);

// Reads the record whose text starts at `cursor` (just past its "#A93:"),
// looking no further than `end`, the text's NUL. A day is clamped to its
// month's length in `month_length`. Every member of the chart is set except
// `gregorian` for a record without a date, which keeps the calendar of the
// chart read before it; false for such a record.
// `read_notes`, when not null, is set to what the record held that the chart
// cannot show. `utf8_texts` null: the texts are bytes of the code page,
// copied as they are; otherwise they are UTF-8, put into its page.
bool ParseAafRecord(const char *cursor, const char *end, const int32_t (&month_length)[12], Chart &chart,
                    char (&notes)[kNotesSize], ChartReadNotes *read_notes, const CodePageEncoder *utf8_texts);
