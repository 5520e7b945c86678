#pragma once
// Reading the chart's texts and dates as the CSV, NUM and Morinus writers
// and their tests do.

#include <cstring>
#include <string>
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

// The name as one text, as NUM lines and Morinus files hold it: the shown
// forename, a space and the surname. `put` takes each piece in turn.
template <typename Put>
void PutOneTextName(const Chart &chart, Put put)
{
    const std::string_view forename = FieldText(chart.forename);
    if (!forename.empty()) {
        put(ShownForename(forename));
        put(std::string_view(" "));
    }
    put(FieldText(chart.surname));
}

inline std::string OneTextName(const Chart &chart)
{
    std::string name;
    PutOneTextName(chart, [&name](std::string_view piece) { name.append(piece); });
    return name;
}

// The name as the windows, the chart listing and the findings show it to a
// user: "Surname, Forename", the forename as ShownForename gives it, either
// alone when the other is empty.
inline std::string ShownNameOf(std::string_view surname, std::string_view forename)
{
    std::string name(surname);
    forename = ShownForename(forename);
    if (!forename.empty())
        name.append(name.empty() ? "" : ", ").append(forename);
    return name;
}

// A date part of 0 is written as 1: CSV lines so write a 0 year and month,
// NUM lines and Morinus charts every part, as they need a real day.
inline int32_t WrittenDatePart(int32_t part)
{
    return part == 0 ? 1 : part;
}

// A chart without a date has neither day nor month.
inline bool HasDate(const Chart &chart)
{
    return chart.day != 0 || chart.month != 0;
}
