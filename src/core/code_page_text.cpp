#include "code_page_text.h"

#include "utf8.h"

std::string Utf8FromCodePage(std::string_view text, const UpperHalf &page)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (const char byte : text)
        AppendUtf8(utf8, CharacterOf(page, static_cast<unsigned char>(byte)));
    return utf8;
}
