#include <gtest/gtest.h>

#include <cstddef>
#include <algorithm>
#include <vector>

#include "block_memory.h"
#include "page_prefetcher.h"

#ifdef __linux__
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include <chrono>
#include <thread>
#endif

namespace {

using block_memory::NextUse;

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
    struct Step {
        size_t size;
        NextUse next_use;
    };
    const Step steps[] = {
        {300 * 1024, NextUse::Append},
        {3 * kMiB + 4096, NextUse::Append},
        {40 * kMiB, NextUse::FillWhole},
        {40 * kMiB + 65536, NextUse::Append},
        {65536, NextUse::FillWhole},
        {9 * kMiB, NextUse::Append},
    };
    size_t size = 262144;
    char *block = block_memory::Allocate(size);
    ASSERT_NE(block, nullptr);
    Fill(block, size);
    for (const Step &step : steps) {
        char *resized = block_memory::Resize(block, size, step.size, step.next_use);
        ASSERT_NE(resized, nullptr) << step.size;
        block = resized;
        EXPECT_TRUE(HoldsPattern(block, std::min(size, step.size))) << step.size;
        size = step.size;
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
    EXPECT_EQ(block_memory::Resize(block, 4096, (size_t{1} << 31) + 1, NextUse::Append), nullptr);
    EXPECT_EQ(block[0], 'a');
    block_memory::Free(block, 4096);
}

// Blocks freed while their pages are still being made present in the
// background, and new blocks taking their place, keep exactly what their
// owner wrote.
TEST(BlockMemory, FreeingWhilePagesArePreparedIsSafe)
{
    for (int round = 0; round < 8; ++round) {
        std::vector<char *> blocks;
        for (int i = 0; i < 3; ++i) {
            char *block = block_memory::Allocate(4096);
            ASSERT_NE(block, nullptr);
            block = block_memory::Resize(block, 4096, 24 * kMiB, NextUse::FillWhole);
            ASSERT_NE(block, nullptr);
            Fill(block, 1 * kMiB);
            blocks.push_back(block);
        }
        for (char *block : blocks) {
            EXPECT_TRUE(HoldsPattern(block, 1 * kMiB));
            block_memory::Free(block, 24 * kMiB);
        }
    }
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
        char *resized = block_memory::Resize(block, 262144, 8 * kMiB, NextUse::Append);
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

// How many of the pages of [block, block + size) are present.
size_t PresentPages(char *block, size_t size)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> present((size + page - 1) / page);
    if (mincore(block, size, present.data()) != 0)
        return 0;
    size_t count = 0;
    for (unsigned char flags : present)
        count += flags & 1;
    return count;
}

// A block about to be filled whole has its pages made present in the
// background, whatever its size in bytes, without a byte being touched.
TEST(BlockMemory, PagesOfABlockToBeFilledArePreparedInTheBackground)
{
    if (!page_prefetcher::Active())
        GTEST_SKIP() << "pages are not populated here: switched off, or a kernel before Linux 5.14";
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));

    const size_t size = 24 * kMiB + 100;
    char *block = block_memory::Resize(block_memory::Allocate(4096), 4096, size, NextUse::FillWhole);
    ASSERT_NE(block, nullptr);
    const size_t pages = (size + page - 1) / page;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (PresentPages(block, size) < pages && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(PresentPages(block, size), pages);
    block_memory::Free(block, size);
}
#endif

}  // namespace
