#include "encodings.h"


std::string LowerAscii(std::string text)
{
    for (char &c : text)
        c = LowerAscii(c);
    return text;
}

namespace {

// Latin Extended-A pairs each capital with the small letter after it, but
// for the runs where the capital is the odd one of the pair.
bool SmallFollowsCapital(char32_t c)
{
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 == 1;
    return c % 2 == 0;
}

char32_t LowerLetter(char32_t c)
{
    if (c < 0x80)
        return static_cast<char32_t>(LowerAscii(static_cast<char>(c)));
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c == 0x178)
        return 0xFF;
    // The Greek capitals with an accent, whose small letters lie elsewhere.
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    if (c == 0x130)
        return 'i';
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149 && SmallFollowsCapital(c))
        return c + 1;
    return c;
}

}  // namespace

std::string LowerUtf8Letters(std::string_view text)
{
    std::string lowered;
    lowered.reserve(text.size());
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    for (size_t at = 0; at < text.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes + at, text.size() - at, false);
        if (sequence.length == 0) {
            lowered += text[at++];
            continue;
        }
        AppendUtf8(lowered, LowerLetter(sequence.character));
        at += sequence.length;
    }
    return lowered;
}
