#pragma once
// UTF-8 texts put into the bytes of a code page, as AAF files written in
// UTF-8 are read into the single-byte chart fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "code_page.h"
#include "read_notes.h"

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
