/*
 * Decodes and encodes single UTF-8 sequences, and judges whether a buffer is UTF-8 or in the code
 * page. That judgement walks the buffer with the decoder, which it calls only at bytes of 0x80 and
 * above, after skipping ASCII eight bytes at a time. Nothing is kept between calls; the decoder
 * tells failure by a length of 0, and its caller decides how to go on.
 */
#include "encodings.h"

#include <cstring>

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// The high bits of the eight bytes at `bytes`: 0 when all are ASCII.
uint64_t HighBitsOfWord(const char *bytes)
{
    uint64_t word = 0;
    // Copied because the address need not be aligned; byte order is no matter, as only zero or
    // nonzero counts.
    std::memcpy(&word, bytes, sizeof word);
    return word & kHighBits;
}

}  // namespace

Utf8Sequence ReadUtf8Sequence(const unsigned char *bytes, size_t available, bool surrogates_allowed)
{
    constexpr Utf8Sequence kNone{0, 0};
    if (available == 0)
        return kNone;
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return {lead, 1};
    size_t more = 0;
    char32_t character = 0;
    // The allowed range of the second byte: narrower after the leads whose
    // full range would give overlong forms, surrogates or too large values.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 could only start overlong forms of ASCII, so the leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        character = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED && !surrogates_allowed)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        character = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return kNone;
    }
    // A sequence cut off by the end of the bytes is malformed; `available` is at least 1 here, so
    // the subtraction cannot wrap.
    if (available - 1 < more)
        return kNone;
    for (size_t index = 1; index <= more; ++index) {
        const unsigned char next = bytes[index];
        if (next < (index == 1 ? low : 0x80) || next > (index == 1 ? high : 0xBF))
            return kNone;
        // Each further byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        character = (character << 6) | (next & 0x3F);
    }
    return {character, 1 + more};
}

void AppendUtf8(std::string &text, char32_t character)
{
    // Replaced before the length is chosen, so a surrogate comes out as EF BF BD.
    if (character >= 0xD800 && character <= 0xDFFF)
        character = kReplacementCharacter;
    if (character < 0x80) {
        text.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (character >> 6)));
        text.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else if (character < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (character >> 12)));
        text.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (character >> 18)));
        text.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
}

TextEncoding DetectTextEncoding(const char *bytes, size_t size)
{
    if (std::string_view(bytes, size).starts_with(kUtf8ByteOrderMark))
        return TextEncoding::Utf8WithMark;
    const auto *const text = reinterpret_cast<const unsigned char *>(bytes);
    bool multi_byte = false;
    size_t at = 0;
    while (at < size) {
        // ASCII is passed over a word at a time, then byte by byte up to the
        // word's first byte with its high bit set.
        if (size - at >= sizeof(uint64_t)) {
            if (HighBitsOfWord(bytes + at) == 0) {
                at += sizeof(uint64_t);
                continue;
            }
            // Needs no check against `size`: one of these eight bytes has its high bit set and
            // ends the loop.
            while (text[at] < 0x80)
                ++at;
        } else if (text[at] < 0x80) {
            ++at;
            continue;
        }
        const Utf8Sequence sequence = ReadUtf8Sequence(text + at, size - at, false);
        if (sequence.length == 0)
            return TextEncoding::CodePage;
        // The byte at `at` is 0x80 or above here, so the sequence has at least two bytes.
        multi_byte = true;
        at += sequence.length;
    }
    return multi_byte ? TextEncoding::Utf8 : TextEncoding::CodePage;
}
