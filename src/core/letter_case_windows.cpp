#include "encodings.h"

#include <windows.h>


// Texts the program hands to Windows are UTF-8; the system lower-cases them
// as it compares file names.
std::string LowerInUserCharacterSet(std::string text)
{
    std::wstring wide = WideFromUtf8(text);
    if (!wide.empty())
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8FromWide(wide);
}
