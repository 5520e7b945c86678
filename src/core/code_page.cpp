#include "encodings.h"

int ByteOf(const UpperHalf &page, char32_t character)
{
    if (character < 0x80)
        return static_cast<int>(character);
    for (int index = 0; index < 128; ++index) {
        if (page[index] == character)
            return 0x80 + index;
    }
    // An undefined byte stands for its own Latin-1 character.
    if (character <= 0xFF && page[character - 0x80] == 0)
        return static_cast<int>(character);
    return -1;
}
