#include "letter_case.h"

#ifdef _WIN32
#include <windows.h>

#include "wide_text.h"
#else
#include <locale>
#endif

std::string LowerAscii(std::string text)
{
    for (char &c : text)
        c = LowerAscii(c);
    return text;
}

std::string LowerInUserCharacterSet(std::string text)
{
#ifdef _WIN32
    // Texts the program hands to Windows are UTF-8; the system lower-cases
    // them as it compares file names.
    std::wstring wide = WideFromUtf8(text);
    if (!wide.empty())
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8FromWide(wide);
#else
    const auto &letters = std::use_facet<std::ctype<char>>(std::locale(""));
    letters.tolower(text.data(), text.data() + text.size());
    return text;
#endif
}
