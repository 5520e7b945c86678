/*
 * Lower-cases a string byte by byte through the header's constexpr overload.
 */
#include "letter_case.h"

std::string LowerAscii(std::string text)
{
    for (char &c : text)
        c = LowerAscii(c);
    return text;
}
