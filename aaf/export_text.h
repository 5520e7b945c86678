#pragma once
// Reading the chart's text members for the CSV, NUM and Morinus writers.

#include <cstring>
#include <string_view>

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
