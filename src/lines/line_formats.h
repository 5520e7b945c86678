#pragma once
// The two line formats: CSV for spreadsheets and NUM for numerology
// programs, one line per chart, ending in CR LF. Texts are written as the
// chart holds them, an empty one as nothing.

#include "line_format.h"

// Surname, forename, sex, date, calendar, clock time, zone, daylight-saving
// code, latitude, longitude, place and country.
extern const LineFormat kCsvLines;

// Date, name, kind code, sex code and the notes, all on the one line.
extern const LineFormat kNumLines;
