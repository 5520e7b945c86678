#include <gtest/gtest.h>

#include <cstddef>
#include <algorithm>
#include <vector>

#include "block_memory.h"

#ifdef __linux__
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

namespace {

constexpr size_t kMiB = size_t{1} << 20;

// Fills [0, size) with a pattern that differs from page to page.
void Fill(char *block, size_t size)
{
    for (size_t i = 0; i < size; i += 512)
        block[i] = static_cast<char>(i / 512 * 7 + 1);
}

// Whether [0, size) still holds what Fill wrote.
bool HoldsPattern(const char *block, size_t size)
{
    for (size_t i = 0; i < size; i += 512)
        if (block[i] != static_cast<char>(i / 512 * 7 + 1))
            return false;
    return true;
}

// Growth and shrinking through the small and the huge-page sizes keep the
// bytes both sizes share, and every byte of the new size can be written.
TEST(BlockMemory, ResizingKeepsTheSharedBytes)
{
    const size_t steps[] = {300 * 1024, 3 * kMiB + 4096, 40 * kMiB, 40 * kMiB + 65536, 65536, 9 * kMiB};
    size_t size = 262144;
    char *block = block_memory::Allocate(size);
    ASSERT_NE(block, nullptr);
    Fill(block, size);
    for (const size_t step : steps) {
        char *resized = block_memory::Resize(block, size, step);
        ASSERT_NE(resized, nullptr) << step;
        block = resized;
        EXPECT_TRUE(HoldsPattern(block, std::min(size, step))) << step;
        size = step;
        Fill(block, size);
        block[size - 1] = 'z';
    }
    block_memory::Free(block, size);
}

TEST(BlockMemory, RefusesMoreThanAThirtyTwoBitCapacity)
{
    EXPECT_EQ(block_memory::Allocate((size_t{1} << 31) + 1), nullptr);
    char *block = block_memory::Allocate(4096);
    ASSERT_NE(block, nullptr);
    block[0] = 'a';
    EXPECT_EQ(block_memory::Resize(block, 4096, (size_t{1} << 31) + 1), nullptr);
    EXPECT_EQ(block[0], 'a');
    block_memory::Free(block, 4096);
}

#ifdef __linux__
#if defined(__SANITIZE_ADDRESS__)
#define SANITIZER_RESERVES_ADDRESS_SPACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZER_RESERVES_ADDRESS_SPACE 1
#endif
#endif

// Under a limit on the address space no range can be reserved for a block;
// blocks then come from malloc and still grow, keep their bytes and go.
TEST(BlockMemory, WorksUnderAnAddressSpaceLimit)
{
#ifdef SANITIZER_RESERVES_ADDRESS_SPACE
    GTEST_SKIP() << "the sanitizer's shadow memory exceeds any such limit";
#endif
    std::ifstream statm("/proc/self/statm");
    size_t pages_in_use = 0;
    ASSERT_TRUE(statm >> pages_in_use);
    const size_t in_use = pages_in_use * static_cast<size_t>(sysconf(_SC_PAGESIZE));
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &original), 0);
    rlimit limited = original;
    limited.rlim_cur = in_use + 512 * kMiB;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);

    char *block = block_memory::Allocate(262144);
    bool grown = false;
    bool kept = false;
    if (block) {
        Fill(block, 262144);
        char *resized = block_memory::Resize(block, 262144, 8 * kMiB);
        grown = resized != nullptr;
        if (resized) {
            block = resized;
            kept = HoldsPattern(block, 262144);
            Fill(block, 8 * kMiB);
        }
        block_memory::Free(block, grown ? 8 * kMiB : 262144);
    }
    setrlimit(RLIMIT_AS, &original);
    EXPECT_NE(block, nullptr);
    EXPECT_TRUE(grown);
    EXPECT_TRUE(kept);
}
#endif

}  // namespace
