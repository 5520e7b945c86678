#pragma once
// The Windows code pages that Kelmora's single-byte texts may be in: the
// code page of the source files. Central European (1250) unless chosen.

#include <array>

constexpr int kDefaultCodePage = 1250;

// The characters of the bytes 0x80 to 0xFF; 0 where the page leaves a byte
// undefined.
using UpperHalf = std::array<char16_t, 128>;

// Null for a code page that is not one of 1250, 1251, 1252, 1253, 1254 and
// 1257.
const UpperHalf *CodePageUpperHalf(int code_page);

// The page of `code_page`, or that of the default page where it is none of
// those.
inline const UpperHalf &CodePageOrDefault(int code_page)
{
    const UpperHalf *page = CodePageUpperHalf(code_page);
    return page ? *page : *CodePageUpperHalf(kDefaultCodePage);
}

// The Unicode character of a byte: a byte below 0x80, or one the page leaves
// undefined, stands for U+00XX. (Not named "byte": the Windows headers take
// that name.)
inline char32_t CharacterOf(const UpperHalf &page, unsigned char text_byte)
{
    if (text_byte < 0x80 || page[text_byte - 0x80] == 0)
        return text_byte;
    return page[text_byte - 0x80];
}

// The byte that stands for `character` in the page, the inverse of
// CharacterOf; -1 when the page cannot hold it.
int ByteOf(const UpperHalf &page, char32_t character);
