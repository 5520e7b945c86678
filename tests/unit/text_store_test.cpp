#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "aaf.h"
#include "code_page.h"
#include "line_formats.h"
#include "qck.h"
#include "targets.h"
#include "text_store.h"

namespace {

TEST(TextStoreTest, CapacityIsLengthPlusMarginRoundedDownUnlessTooLarge)
{
    struct Case {
        long long length;
        int32_t capacity;
    };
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

// The store resizes and releases the block it was given, whatever its public
// members were set to.
TEST(TextStoreTest, StrayWritesToTheMembersLeaveTheBlockAlone)
{
    char elsewhere[8] = "";
    {
        QCK store;
        store.capacity = 1;
        ASSERT_TRUE(store.AppendRecord());
        EXPECT_EQ(store.text_length, 103);
        store.text = elsewhere;
        store.capacity = 1 << 30;
    }
    AAF store;
    store.capacity = 1 << 30;
    store.text_length = 254000;
    std::memset(store.text, 'x', 254000);
    store.text[254000] = '\0';
    ASSERT_TRUE(store.AppendRecord());
    EXPECT_EQ(store.capacity, 319488);
}

// Both stores and every export give the same reason for the same failure.
TEST(TextStoreTest, FailedSavesGiveTheSameReasonsEverywhere)
{
    const std::string missing_folder = std::string(KELMORA_TEST_DATA) + "/no such folder/out";
    struct Case {
        const char *description;
        bool with_a_chart;
        std::string path;
        const char *reason;
    };
    const Case cases[] = {
        {"an empty store", false, missing_folder, "No charts to write"},
        {"no file name", true, "", "No file name"},
        {"a folder that does not exist", true, missing_folder, "No such file or directory"},
    };
    for (const Case &c : cases) {
        AAF aaf;
        QCK qck;
        if (c.with_a_chart) {
            ASSERT_TRUE(aaf.AppendRecord());
            ASSERT_TRUE(qck.AppendRecord());
        }
        const char *path = c.path.c_str();
        const auto expect_failure = [&](const char *save, bool saved, const std::string &reason) {
            EXPECT_FALSE(saved) << c.description << ": " << save;
            EXPECT_EQ(reason, c.reason) << c.description << ": " << save;
        };
        expect_failure("SaveAaf", aaf.SaveAaf(path), aaf.last_error);
        expect_failure("SaveLines", aaf.SaveLines(path, kCsvLines), aaf.last_error);
        const Result morinus = WriteMorinusFolder(aaf, c.path, kDefaultCodePage);
        expect_failure("WriteMorinusFolder", static_cast<bool>(morinus), morinus.reason());
        expect_failure("SaveQck", qck.SaveQck(path), qck.last_error);
    }
}

TEST(TextStoreTest, StoresRefuseAFolder)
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
