#pragma once
// Letter case, in the two ways the program needs it.

#include <string>
#include <string_view>

// 'A' to 'Z' as 'a' to 'z'; every other byte as it is.
constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerAscii(std::string text);

// The text lower-cased as Windows compares file names: in the user's
// character set, accented capitals included.
std::string LowerInUserCharacterSet(std::string text);

// A UTF-8 text with its capitals lower-cased, for comparing texts without
// regard to letter case, as a search does: the letters of Latin, Greek and
// Cyrillic, those of the code pages Kelmora reads. A sequence that is not
// well-formed is kept as it is.
std::string LowerUtf8Letters(std::string_view text);
