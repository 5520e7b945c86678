/*
 * Writes UTF-8 text into a chart's field as bytes of one code page, with a question mark for what
 * the page lacks. Put decodes character by character, looks up each byte and, when given notes,
 * records the letters lost together with the whole text.
 */
#include "encodings.h"

#include <string>


namespace {

constexpr char kLostCharacterByte = '?';

struct Decoded {
    char32_t character;
    size_t length;
    bool well_formed;
};

// The sequence at `at`; a byte that starts none is taken alone and stands
// for the replacement character.
Decoded DecodeAt(std::string_view text, size_t at)
{
    // Most letters of names and places are ASCII: taken here without a call.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1, true};
    const Utf8Sequence sequence =
        ReadUtf8Sequence(reinterpret_cast<const unsigned char *>(text.data()) + at, text.size() - at, false);
    // A length of 1 keeps the callers' loops moving past a malformed byte.
    if (sequence.length == 0)
        return {kReplacementCharacter, 1, false};
    return {sequence.character, sequence.length, true};
}

}  // namespace

CodePageEncoder::CodePageEncoder(int code_page) : page_(&CodePageOrDefault(code_page))
{
    // Filled once, so that ByteFor searches the page only for characters from kTableEnd on.
    for (char32_t character = 0; character < kTableEnd; ++character)
        bytes_below_table_end_[character] = static_cast<int16_t>(ByteOf(*page_, character));
}

int CodePageEncoder::ByteFor(char32_t character) const
{
    return character < kTableEnd ? bytes_below_table_end_[character] : ByteOf(*page_, character);
}

size_t CodePageEncoder::CharacterLength(std::string_view text)
{
    // The text must not be empty, since its first byte is read unchecked.
    return DecodeAt(text, 0).length;
}

size_t CodePageEncoder::Put(std::string_view text, char *field, size_t room, ChartField about,
                            ChartReadNotes *notes) const
{
    size_t stored = 0;
    std::u32string lost;
    for (size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80 && stored < room) {
            field[stored++] = text[at++];
            continue;
        }
        const Decoded decoded = DecodeAt(text, at);
        at += decoded.length;
        const int byte = decoded.well_formed ? ByteFor(decoded.character) : -1;
        if (byte < 0)
            lost.push_back(decoded.character);
        // With notes the loop goes on past a full field, so that losses in the part cut off are
        // recorded too; without them nothing is left to learn.
        if (stored < room)
            field[stored++] = byte < 0 ? kLostCharacterByte : static_cast<char>(byte);
        else if (!notes)
            break;
    }
    if (notes && !lost.empty()) {
        TextLoss &loss = notes->text_losses.emplace_back();
        loss.field = about;
        loss.letters = std::move(lost);
        for (size_t at = 0; at < text.size();) {
            const Decoded decoded = DecodeAt(text, at);
            at += decoded.length;
            AppendUtf8(loss.original, decoded.character);
        }
    }
    // The count of bytes stored; no NUL is added.
    return stored;
}
