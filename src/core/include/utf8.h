#pragma once
// UTF-8: the one reading of its sequences, its writing, and the test whether
// a file's bytes are in it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text_encoding.h"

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
