#pragma once
// Address ranges that a block reserves whole and makes usable as it grows,
// one source per system (reserved_range_posix.cpp, reserved_range_windows.cpp).

#include <cstddef>

#include "block_memory.h"

namespace block_memory::reserved_range {

// Every block reserves room for the largest 32-bit capacity and makes only
// its first pages usable, so it grows where it is, never copying its text.
constexpr size_t kReservation = size_t{1} << 31;

constexpr size_t RoundUp(size_t value, size_t granule)
{
    return (value + granule - 1) / granule * granule;
}

// A range whose first `size` bytes are usable; null where the system
// reserves none, as under a limit on the address space.
char *Reserve(size_t size);

// Makes the usable part of the range fit `new_size` bytes instead of
// `old_size`. False, the range as it was, when the system refuses.
bool Resize(char *block, size_t old_size, size_t new_size);

// Gives the whole range back.
void Release(char *block, size_t size);

}  // namespace block_memory::reserved_range
