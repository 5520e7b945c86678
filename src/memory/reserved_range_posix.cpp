#include "reserved_range.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>


#if defined(__SANITIZE_ADDRESS__)
#define KELMORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELMORA_ASAN 1
#endif
#endif
#ifdef KELMORA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace block_memory::reserved_range {
namespace {

// A guard page that is never usable lies on either side of the range.
constexpr size_t kHugePageSize = size_t{2} << 20;

size_t PageSize()
{
    static const size_t page_size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page_size;
}

// The usable part of a block of `size` bytes. A large block is usable in
// whole huge pages that start on a huge-page boundary, so the kernel can back
// every part of it with huge pages: a huge page is only given to a range that
// is wholly inside one mapping of one kind. It also reaches a few huge pages
// beyond the block, so that a block that grows by little at a time is made
// usable in large steps; they cost no memory until touched.
size_t UsableSize(size_t size)
{
    if (size < kHugePageSize)
        return RoundUp(size, PageSize());
    const size_t lead = std::clamp(size / 16, kHugePageSize, 4 * kHugePageSize);
    return std::min(RoundUp(size + lead, kHugePageSize), kReservation);
}

// Only the block's own bytes may be read or written; the sanitizer is told
// that the usable bytes beyond them are out of bounds.
void MarkBounds(char *block, size_t size, size_t usable)
{
#ifdef KELMORA_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    ASAN_POISON_MEMORY_REGION(block + size, usable - size);
#else
    (void)block;
    (void)size;
    (void)usable;
#endif
}

// Makes [from, to) of the block usable. False when the system refuses,
// as it does when the memory cannot be committed.
bool MakeUsable(char *block, size_t from, size_t to)
{
    if (mprotect(block + from, to - from, PROT_READ | PROT_WRITE) != 0)
        return false;
    // Only advice: a kernel without transparent huge pages ignores it.
    if (to >= kHugePageSize)
        madvise(block, to, MADV_HUGEPAGE);
    return true;
}

// Gives the pages of [from, to) back to the system and makes them unusable.
void Retire(char *block, size_t from, size_t to)
{
    madvise(block + from, to - from, MADV_DONTNEED);
    mprotect(block + from, to - from, PROT_NONE);
}

}  // namespace

char *Reserve(size_t size)
{
    // Over-reserved so the block can start on a huge-page boundary with a
    // guard page before it; the slack beyond the guards goes back at once.
    const size_t guard = PageSize();
    const size_t mapped = kReservation + kHugePageSize + 2 * guard;
    void *range = mmap(nullptr, mapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED)
        return nullptr;
    char *const start = static_cast<char *>(range);
    char *const block = reinterpret_cast<char *>(
        RoundUp(reinterpret_cast<uintptr_t>(start) + guard, kHugePageSize));
    char *const kept_start = block - guard;
    char *const kept_end = block + kReservation + guard;
    if (kept_start > start)
        munmap(start, static_cast<size_t>(kept_start - start));
    if (start + mapped > kept_end)
        munmap(kept_end, static_cast<size_t>(start + mapped - kept_end));

    const size_t usable = UsableSize(size);
    if (!MakeUsable(block, 0, usable)) {
        munmap(kept_start, kReservation + 2 * guard);
        return nullptr;
    }
    MarkBounds(block, size, usable);
    return block;
}

bool Resize(char *block, size_t old_size, size_t new_size)
{
    const size_t old_usable = UsableSize(old_size);
    const size_t new_usable = UsableSize(new_size);
    if (new_usable > old_usable && !MakeUsable(block, old_usable, new_usable))
        return false;
    if (new_usable < old_usable)
        Retire(block, new_usable, old_usable);
    MarkBounds(block, new_size, new_usable);
    return true;
}

void Release(char *block, size_t size)
{
    MarkBounds(block, UsableSize(size), UsableSize(size));
    const size_t guard = PageSize();
    munmap(block - guard, kReservation + 2 * guard);
}

}  // namespace block_memory::reserved_range
