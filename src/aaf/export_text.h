#pragma once
// Reading the chart's members for the CSV, NUM and Morinus writers.

#include <cstring>
#include <string_view>

#include "chart.h"

// The text of a fixed chart field, never read past its last byte: a field
// that lost its NUL still ends inside its array.
template <size_t Size>
std::string_view FieldText(const char (&field)[Size])
{
    return std::string_view(field, strnlen(field, Size - 1));
}

// The forename as NUM lines and Morinus names show it, in front of the
// surname: without the leading spaces and stars ("*" marks an absent name in
// AAF). A forename of nothing but those gives an empty text, yet the caller
// still writes the separating space since the forename itself was not empty.
inline std::string_view ShownForename(std::string_view forename)
{
    const size_t start = forename.find_first_not_of(" *");
    return forename.substr(start == std::string_view::npos ? forename.size() : start);
}

// A date part of 0 is written as 1, and the chart keeps the 1. CSV lines
// write a 0 day as it is; NUM lines and Morinus charts need a real day.
inline void ReplaceZeroYearAndMonth(Chart &chart)
{
    if (chart.year == 0)
        chart.year = 1;
    if (chart.month == 0)
        chart.month = 1;
}

inline void ReplaceZeroDate(Chart &chart)
{
    ReplaceZeroYearAndMonth(chart);
    if (chart.day == 0)
        chart.day = 1;
}
