#include "code_page_text.h"

void AppendUtf8(std::string &text, char32_t character)
{
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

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
