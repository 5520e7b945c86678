/*
 * Turns code-page text into UTF-8, taking each byte as one character and appending that to the
 * result.
 */
#include "encodings.h"


void AppendUtf8FromCodePage(std::string &utf8, std::string_view text, const UpperHalf &page)
{
    for (const char byte : text)
        AppendUtf8(utf8, CharacterOf(page, static_cast<unsigned char>(byte)));
}

std::string Utf8FromCodePage(std::string_view text, const UpperHalf &page)
{
    std::string utf8;
    utf8.reserve(text.size());
    AppendUtf8FromCodePage(utf8, text, page);
    return utf8;
}
