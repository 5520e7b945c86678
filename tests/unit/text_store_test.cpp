/*
 * Checks the rules that the AAF and QCK stores share: how large a block a text gets, which sizes
 * are refused, and which reason a failed load or save leaves in last_error. Both stores go through
 * the same cases side by side, so a difference between them shows. Saves are tried to a path and
 * into a sink, while the export to a Morinus folder hands back its reason in a Result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "aaf.h"
#include "files.h"
#include "encodings.h"
#include "line_formats.h"
#include "qck.h"
#include "engine.h"
#include "text_store.h"

namespace {

// The capacity is the length plus 65536, rounded down to a multiple of 4096: 100000 gives 165536
// and then 163840. Rounding down still leaves at least 61441 bytes free. A capacity of 0 means
// that no block can hold the text.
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

// Sizes no block can hold are refused before a byte is read, as files of
// those sizes are, and the store keeps its text.
TEST(TextStoreTest, LoadFromBytesRefusesSizesNoBlockHolds)
{
    const char bytes[] = "#A93:";
    // The first size is the smallest one refused. The second would become 0 if cut to 32 bits, and
    // the third -1 if taken as signed, so both would pass a check made after such a conversion.
    for (const size_t size : {size_t{INT32_MAX} - 65535, size_t{1} << 32, SIZE_MAX}) {
        AAF aaf;
        QCK qck;
        // Gives each store a text to lose, as an empty one could not show that it was kept.
        ASSERT_TRUE(aaf.AppendRecord());
        ASSERT_TRUE(qck.AppendRecord());
        const std::string aaf_text = aaf.text();
        const std::string qck_text = qck.text();
        // The array has six bytes, so a load that copied before checking the size would read past
        // its end.
        EXPECT_FALSE(aaf.LoadFromBytes(bytes, size)) << size;
        EXPECT_FALSE(qck.LoadFromBytes(bytes, size)) << size;
        EXPECT_EQ(aaf.last_error, failure_text::kFileTooLarge);
        EXPECT_EQ(qck.last_error, failure_text::kFileTooLarge);
        EXPECT_EQ(aaf.text(), aaf_text);
        EXPECT_EQ(qck.text(), qck_text);
    }
}

// Both stores and every export give the same reason for the same failure.
TEST(TextStoreTest, FailedSavesGiveTheSameReasonsEverywhere)
{
    // The parent of "out" is missing too, so neither a file nor a folder can be created there in
    // one step.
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
        // Takes the reason by reference: the calls below pass a save and last_error together, and
        // the text is read only in the body, after the save has run.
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

// A sink that takes no byte, as a full disk.
class FullSink final : public files::ByteSink {
public:
    bool Write(const void *, size_t) override { return false; }
    // Reports success and remembers the call, so a save that commits after a refused write is
    // caught by the flag.
    bool Commit() override
    {
        committed = true;
        return true;
    }
    const std::string &error() const override { return error_; }

    bool committed = false;

private:
    std::string error_ = "No space left on device";
};

// Saves into a sink fail for the same reasons, the sink's own among them,
// and leave it uncommitted.
TEST(TextStoreTest, FailedSavesIntoASinkGiveTheirReason)
{
    for (const bool with_a_chart : {false, true}) {
        // An empty store gives its own reason and not the sink's, even though this sink would fail
        // too.
        const std::string reason = with_a_chart ? "No space left on device" : "No charts to write";
        AAF aaf;
        QCK qck;
        if (with_a_chart) {
            ASSERT_TRUE(aaf.AppendRecord());
            ASSERT_TRUE(qck.AppendRecord());
        }
        // The save runs inside the body, after the arguments are bound, so last_error must be a
        // reference to show the new reason. Each save gets its own sink, which keeps the committed
        // flags apart.
        const auto expect_failure = [&](const char *save, auto save_into, const std::string &last_error) {
            FullSink sink;
            EXPECT_FALSE(save_into(sink)) << save;
            EXPECT_EQ(last_error, reason) << save;
            EXPECT_FALSE(sink.committed) << save;
        };
        expect_failure("SaveAaf", [&](FullSink &sink) { return aaf.SaveAaf(sink); }, aaf.last_error);
        expect_failure("SaveLines", [&](FullSink &sink) { return aaf.SaveLines(sink, kCsvLines); }, aaf.last_error);
        expect_failure("SaveQck", [&](FullSink &sink) { return qck.SaveQck(sink); }, qck.last_error);
    }
}

TEST(TextStoreTest, StoresRefuseAFolder)
{
    AAF aaf;
    // A folder can be named like a file but holds no text, so the load must fail with some reason,
    // and a new store keeps its null cursor.
    EXPECT_FALSE(aaf.Load(KELMORA_TEST_DATA));
    EXPECT_FALSE(aaf.last_error.empty());
    EXPECT_EQ(aaf.cursor(), nullptr);

    QCK qck;
    EXPECT_FALSE(qck.Load(KELMORA_TEST_DATA));
    EXPECT_FALSE(qck.last_error.empty());
    EXPECT_EQ(qck.cursor(), nullptr);
}

}  // namespace
