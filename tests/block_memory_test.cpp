#include <gtest/gtest.h>

#include <cstddef>
#include <algorithm>
#include <vector>

#include "aaf/block_memory.h"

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
        {300 * 1024, NextUse::append},
        {3 * kMiB + 4096, NextUse::append},
        {40 * kMiB, NextUse::fill_whole},
        {40 * kMiB + 65536, NextUse::append},
        {65536, NextUse::fill_whole},
        {9 * kMiB, NextUse::append},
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
    EXPECT_EQ(block_memory::Resize(block, 4096, (size_t{1} << 31) + 1, NextUse::append), nullptr);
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
            block = block_memory::Resize(block, 4096, 24 * kMiB, NextUse::fill_whole);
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

}  // namespace
