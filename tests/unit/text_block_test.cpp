/*
 * Checks that a text block's size follows from the text's length, with 0 for a length that is too
 * large, and that both stores refuse to load a folder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "aaf.h"
#include "text_block.h"
#include "qck.h"

namespace {

TEST(TextBlockTest, CapacityIsLengthPlusMarginRoundedDownUnlessTooLarge)
{
    struct Case {
        long long length;
        int32_t capacity;
    };
    // 4095 + 65536 = 69631 falls back to 65536, the next lower multiple of 4096, while 4096 +
    // 65536 = 69632 is itself a multiple.
    const Case cases[] = {
        {0, 65536},
        {4095, 65536},
        {4096, 69632},
        {100000, 163840},
        {INT32_MAX - 65536, 2147479552},
        {INT32_MAX - 65535, 0},
        // What a folder measures as: the sum must not overflow.
        {LLONG_MAX, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BlockCapacityFor(c.length), c.capacity) << c.length;
}

TEST(TextBlockTest, StoresRefuseAFolder)
{
    AAF aaf;
    EXPECT_FALSE(aaf.Load(KELMORA_TEST_DATA));
    EXPECT_FALSE(aaf.last_error.empty());
    EXPECT_EQ(aaf.cursor, nullptr);

    QCK qck;
    EXPECT_FALSE(qck.Load(KELMORA_TEST_DATA));
    EXPECT_FALSE(qck.last_error.empty());
    EXPECT_EQ(qck.cursor, nullptr);
}

}  // namespace
