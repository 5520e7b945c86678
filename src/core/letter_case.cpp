#include "letter_case.h"

#include <locale>

std::string LowerAscii(std::string text)
{
    for (char &c : text)
        c = LowerAscii(c);
    return text;
}

std::string LowerInUserCharacterSet(std::string text)
{
    const auto &letters = std::use_facet<std::ctype<char>>(std::locale(""));
    letters.tolower(text.data(), text.data() + text.size());
    return text;
}
