#pragma once
// Texts and their encodings: the code pages, UTF-8 (and UTF-16 for
// Windows), texts of a code page as UTF-8 and back, and letter case.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chart.h"

// ==========================================================================
// An input's encoding
// ==========================================================================

// How the texts of an input are encoded.

// Bytes of the run's code page, or UTF-8, with or without the byte-order
// mark in front.
enum class TextEncoding : uint8_t { CodePage, Utf8, Utf8WithMark };

// ==========================================================================
// Code pages
// ==========================================================================

// The Windows code pages that Kelmora's single-byte texts may be in: the
// code page of the source files. Central European (1250) unless chosen.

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

// ==========================================================================
// Code-page texts as UTF-8
// ==========================================================================

// Texts of a code page shown as UTF-8, as reports and the chart listing
// show them.

// Appends the UTF-8 form of a text of the code page.
void AppendUtf8FromCodePage(std::string &utf8, std::string_view text, const UpperHalf &page);

std::string Utf8FromCodePage(std::string_view text, const UpperHalf &page);

// ==========================================================================
// Texts into the code page
// ==========================================================================

// UTF-8 texts put into the bytes of a code page, as AAF files written in
// UTF-8 are read into the single-byte chart fields.

class CodePageEncoder {
public:
    // `code_page` as CodePageOrDefault takes it.
    explicit CodePageEncoder(int code_page);

    // Puts UTF-8 `text` into `field` as bytes of the page, at most `room` of
    // them (no NUL is written), and returns how many. A character the page
    // lacks, and a byte that starts no well-formed sequence, become one "?";
    // such a text is noted in `notes`, when not null, as a loss of `about`
    // with the whole text and every character lost, those past `room` too.
    size_t Put(std::string_view text, char *field, size_t room, ChartField about, ChartReadNotes *notes) const;
    // The bytes of the first character of `text` (not empty) as Put takes
    // it: a whole sequence, or a byte that starts none.
    static size_t CharacterLength(std::string_view text);

private:
    // The byte of a character, -1 when the page lacks it.
    int ByteFor(char32_t character) const;

    // The letters of the scripts the pages hold lie below U+0800; their
    // bytes are looked up at once, the others by ByteOf's walk.
    static constexpr char32_t kTableEnd = 0x800;

    const UpperHalf *page_;
    std::array<int16_t, kTableEnd> bytes_below_table_end_;
};

// ==========================================================================
// UTF-8
// ==========================================================================

// UTF-8: the one reading of its sequences, its writing, and the test whether
// a file's bytes are in it.

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// What a sequence that cannot be read stands for where a text must still be
// shown.
constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Sequence {
    char32_t character;
    size_t length;   // 0: no well-formed sequence starts there
};

// The sequence at the start of `available` bytes. Overlong forms and
// characters beyond U+10FFFF are never well-formed; encoded surrogates are
// read as characters only when `surrogates_allowed`, as Python's pickle does.
Utf8Sequence ReadUtf8Sequence(const unsigned char *bytes, size_t available, bool surrogates_allowed);

// Appends `character` in UTF-8; a surrogate, which UTF-8 cannot hold, as the
// replacement character.
void AppendUtf8(std::string &text, char32_t character);

// UTF-8 with mark when the bytes start with the byte-order mark; UTF-8 when
// every byte is part of a well-formed sequence, surrogates not allowed, and
// at least one sequence is longer than a byte; otherwise the code page. The
// look stops at the first byte that is not well-formed UTF-8.
TextEncoding DetectTextEncoding(const char *bytes, size_t size);

// ==========================================================================
// Letter case
// ==========================================================================

// Letter case, in the two ways the program needs it.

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

// ==========================================================================
// UTF-16 for Windows
// ==========================================================================

// Windows takes file names and window texts as UTF-16; the program holds
// every text it passes to the system as UTF-8, so that any name can be
// handled whatever the user's code page. For the Windows sources only.

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
