#pragma once
// The first byte below a bound, found eight bytes at a time in a text whose
// end is known: QCK lines are long and their ends are searched for often.

#include <bit>
#include <cstdint>
#include <cstring>

// The first byte below `bound` (1 to 128) from `from` on. Every byte from
// `from` up to and including `end` can be read, and `end` holds the text's
// NUL, which is below any bound; whole words are read only before `end`.
inline const unsigned char *FindByteBelow(const unsigned char *from, const unsigned char *end,
                                          unsigned char bound)
{
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    while (end - from >= 8) {
        uint64_t word;
        std::memcpy(&word, from, sizeof word);
        // Nonzero exactly when some byte of the word is below the bound. The
        // lowest flag is exact, as no borrow reaches a byte before the first
        // one below the bound; it gives that byte's place where words are
        // read in memory order.
        const uint64_t flags = (word - kOnes * bound) & ~word & kHighBits;
        if (flags != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return from + std::countr_zero(flags) / 8;
            break;
        }
        from += 8;
    }
    while (*from >= bound)
        ++from;
    return from;
}
