/*
 * Each block gets its own fixed span of address space, of which only the leading whole pages are
 * committed, so a block grows and shrinks without moving. No size is stored, so the caller passes
 * the current one to Resize.
 */
#include "reserved_range.h"

#include <windows.h>

namespace block_memory::reserved_range {
namespace {

size_t PageSize()
{
    static const size_t page_size = [] {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        return static_cast<size_t>(system.dwPageSize);
    }();
    return page_size;
}

// The committed part of a block of `size` bytes.
size_t UsableSize(size_t size)
{
    return RoundUp(size, PageSize());
}

}  // namespace

char *Reserve(size_t size)
{
    void *range = VirtualAlloc(nullptr, kReservation, MEM_RESERVE, PAGE_NOACCESS);
    if (range == nullptr)
        return nullptr;
    if (VirtualAlloc(range, UsableSize(size), MEM_COMMIT, PAGE_READWRITE) == nullptr) {
        VirtualFree(range, 0, MEM_RELEASE);
        return nullptr;
    }
    return static_cast<char *>(range);
}

bool Resize(char *block, size_t old_size, size_t new_size)
{
    // With 4096-byte pages, going from 5000 to 8000 bytes gives 8192 both times, so no system call
    // is made.
    const size_t old_usable = UsableSize(old_size);
    const size_t new_usable = UsableSize(new_size);
    if (new_usable > old_usable &&
        VirtualAlloc(block + old_usable, new_usable - old_usable, MEM_COMMIT, PAGE_READWRITE) == nullptr)
        return false;
    // Decommitted pages lose their contents and read as zero if committed again.
    if (new_usable < old_usable)
        VirtualFree(block + new_usable, old_usable - new_usable, MEM_DECOMMIT);
    return true;
}

void Release(char *block, size_t)
{
    // MEM_RELEASE requires size 0 and the reservation's base address, and frees committed pages
    // too.
    VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace block_memory::reserved_range
