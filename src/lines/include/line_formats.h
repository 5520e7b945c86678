#pragma once
// The two line formats: CSV for spreadsheets and NUM for numerology
// programs, one line per chart, ending in CR LF. Texts are written as the
// chart holds them, an empty one as nothing.

#include <string_view>

#include "chart.h"

// Surname, forename, sex, date, calendar, clock time, zone, daylight-saving
// code, latitude, longitude, place and country.
extern const LineFormat kCsvLines;

// Date, name, kind code, sex code and the notes, all on the one line.
extern const LineFormat kNumLines;

// Each line read back into the members it holds, as a program that imports
// it reads its fields; the members a line does not hold are left as they are.
// The CSV line holds everything but the notes.
void ReadCsvLine(std::string_view line, Chart &chart);
// The NUM line holds the date, the whole name (into `surname`, the forename
// first), the sex and the notes.
void ReadNumLine(std::string_view line, Chart &chart, char (&notes)[kNotesSize]);
