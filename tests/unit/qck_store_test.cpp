/*
 * Tests loading, walking, appending to and saving a QCK store, a text of fixed-column chart lines
 * with a cursor on the current record. Load or LoadFromBytes puts the cursor at the start of the
 * text, ParseRecord copies the line at the cursor into the store's chart members, and NextRecord
 * moves on or returns false at the last line. AppendRecord works the other way and writes the
 * members as a new line at the end. The tests compare lengths and pointers as well as values,
 * because the cursor points into the text and has to stay on its record when the text grows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qck.h"
#include "qck_layout.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The layout counts the line end as part of a record: 101 columns plus CR LF make 103 bytes.
// Lengths expected below are built from this, except for the LF fixture, whose lines are 102
// bytes.
constexpr int kRecordLength = kQckLayout.record_length();

// 101 characters without a line end. Counted from 0, the name starts at column 0, the month at 23,
// the clock time at 35, the zone at 50, the longitude at 56, the latitude at 66 and the place at
// 75. The trailing blanks pad the line to its full width, so they count in the expected lengths.
const std::string kRecordOne =
    "Doe,Jane               MAR 07, 198502:30:00 PM    +05:00074W00'00 40N42'00 Springfield,USA           ";
const std::string kRecordTwo =
    "Roe,Richard Alan       NOV 23, 150206:15:00 AM    -00:09002E20'00 48N51'00 Old Town,Region           ";

std::string DataPath(const char *name)
{
    return std::string(KELMORA_TEST_DATA) + "/" + name;
}

class QckStoreTest : public ::testing::Test {
protected:
    // Takes a std::string, so the content may hold NUL bytes. Loops call it again under the same
    // name and rely on the new bytes replacing the old ones.
    std::string WriteFile(const char *name, const std::string &bytes)
    {
        const std::string path = (folder_ / name).string();
        WriteWholeFile(path, bytes);
        return path;
    }

    // Must stay declared before folder_, which binds to its path: members are initialised in the
    // order of their declaration.
    ScratchFolder scratch_;
    const fs::path &folder_ = scratch_.path();
};

TEST_F(QckStoreTest, CrLfAndLfFilesGiveTheSameRecords)
{
    for (const char *name : {"qck_two_charts_crlf.qck", "qck_two_charts_lf.qck"}) {
        QCK store;
        ASSERT_TRUE(store.Load(DataPath(name).c_str())) << name;
        // Load does not parse: it leaves the cursor on the first record, and the members are
        // filled by the ParseRecord that follows.
        ASSERT_EQ(store.cursor(), store.text());
        store.ParseRecord();
        EXPECT_STREQ(store.surname, "Doe") << name;
        EXPECT_DOUBLE_EQ(store.clock_time, 14.5) << name;
        ASSERT_TRUE(store.NextRecord()) << name;
        store.ParseRecord();
        EXPECT_STREQ(store.forename, "Richard Alan") << name;
        EXPECT_STREQ(store.country, "Region") << name;
        // A failed NextRecord must leave the cursor on the last record, so that it can still be
        // parsed afterwards.
        const char *const last = store.cursor();
        EXPECT_FALSE(store.NextRecord()) << name;
        EXPECT_EQ(store.cursor(), last) << name;
    }
}

TEST_F(QckStoreTest, ExtraLineEndsAtTheEndAreDropped)
{
    QCK store;
    ASSERT_TRUE(store.Load(DataPath("qck_two_charts_crlf.qck").c_str()));
    // One CR LF remains after the last record, which makes the length an exact multiple: 2 * 103 =
    // 206.
    EXPECT_EQ(std::string(store.text()), kRecordOne + "\r\n" + kRecordTwo + "\r\n");
    EXPECT_EQ(store.text_length(), 2 * kRecordLength);
}

TEST_F(QckStoreTest, ReadsTheFileOfAnotherProgram)
{
    QCK store;
    ASSERT_TRUE(store.Load(DataPath("qck_other_program.qck").c_str()));
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "Caesar");
    EXPECT_EQ(store.day, 7);
    // The year is signed, and gregorian is 0 for this date in the distant past.
    EXPECT_EQ(store.year, -44);
    EXPECT_EQ(store.gregorian, 0);
    EXPECT_EQ(store.clock_time, 0.0);
    // The zone is held in hours with a sign, so fifty minutes become -0.8333.
    EXPECT_DOUBLE_EQ(store.zone, -50 / 60.0);
    EXPECT_DOUBLE_EQ(store.longitude, 12.5);
    EXPECT_STREQ(store.place, "Rome");
    EXPECT_STREQ(store.country, "Italy");
    EXPECT_FALSE(store.NextRecord());
}

// Sixteen bytes are the smallest file, but a database names a month where a
// chart's line does, so the smallest database is a line up to its month.
TEST_F(QckStoreTest, SmallestDatabaseIsALineUpToItsMonth)
{
    QCK store;
    for (const std::string &refused : {std::string(15, 'x'), std::string(16, 'x'), kRecordOne.substr(0, 25)}) {
        // A good load comes first in each round, so the checks below show that refused content
        // empties the store, unlike a file that cannot be read at all. The 25-byte case is long
        // enough as a file but stops one byte short of the end of the month.
        ASSERT_TRUE(store.Load(DataPath("qck_two_charts_crlf.qck").c_str()));
        EXPECT_FALSE(store.Load(WriteFile("small.qck", refused).c_str())) << refused;
        EXPECT_EQ(store.last_error, "not a QCK database") << refused;
        // text() stays usable after a refusal and gives an empty string, while cursor() becomes
        // null.
        EXPECT_EQ(store.text()[0], '\0');
        EXPECT_EQ(store.text_length(), 0);
        EXPECT_EQ(store.cursor(), nullptr);
        EXPECT_FALSE(store.NextRecord());
    }

    // 26 bytes are columns 0 to 25, just enough to hold "MAR" at 23 to 25.
    EXPECT_TRUE(store.Load(WriteFile("smallest.qck", kRecordOne.substr(0, 26)).c_str()));
    EXPECT_EQ(store.text_length(), 26);
    EXPECT_EQ(store.capacity(), 65536);
}

// The pointers themselves are compared, not just the characters: a failed load must neither
// replace the block nor move the cursor, which stands on the second record here.
TEST_F(QckStoreTest, FailedLoadLeavesTheStoreAsItWas)
{
    QCK store;
    ASSERT_TRUE(store.Load(DataPath("qck_two_charts_lf.qck").c_str()));
    ASSERT_TRUE(store.NextRecord());
    const char *const text = store.text();
    const char *const cursor = store.cursor();
    const int32_t capacity = store.capacity();

    // Beyond what a 32-bit capacity can hold; sparse, so it costs no disk.
    const std::string huge = (folder_ / "huge.qck").string();
    std::ofstream(huge, std::ios::binary).close();
    // The size is 2147479551. It fits in 32 bits by itself, but not with the 65536 bytes of margin
    // that BlockCapacityFor adds.
    fs::resize_file(huge, 0x7FFFFFFFull - 4096);

    for (const char *path : {static_cast<const char *>(nullptr), "", "/no/such/folder/x.qck",
                             huge.c_str()}) {
        EXPECT_FALSE(store.Load(path));
        EXPECT_EQ(store.text(), text);
        EXPECT_EQ(store.cursor(), cursor);
        EXPECT_EQ(store.capacity(), capacity);
        // Two lines of 101 columns with a single LF each.
        EXPECT_EQ(store.text_length(), 204);
        EXPECT_FALSE(store.last_error.empty());
    }
}

TEST_F(QckStoreTest, NulTabAndLfBoundaries)
{
    QCK store;
    // A tab ends a record just as a line end does, and a NUL ends the whole text. The text is
    // therefore 103 + 101 + 11 = 215 bytes long, and the record behind the NUL is out of reach.
    const std::string content = kRecordOne + "\r\n" + kRecordTwo + "\tafter tab\n" +
                                std::string("\0", 1) + kRecordOne + "\r\n";
    ASSERT_TRUE(store.Load(WriteFile("boundaries.qck", content).c_str()));
    EXPECT_EQ(store.text_length(), static_cast<int32_t>(content.find('\0')));
    ASSERT_TRUE(store.NextRecord());
    store.ParseRecord();
    EXPECT_STREQ(store.country, "Region");
    ASSERT_TRUE(store.NextRecord());
    EXPECT_EQ(std::string(store.cursor()), "after tab\n");
    // The rest after the tab is far shorter than a record; parsing it has to replace the surname
    // "Roe" with an empty one.
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "");
    EXPECT_FALSE(store.NextRecord());
}

TEST_F(QckStoreTest, EveryPrefixOfAFileLoadsAndWalksSafely)
{
    const std::string content = kRecordOne + "\r\n" + kRecordTwo + "\r\n";
    // Covers lengths 16 to 206, so the text breaks off once in every column and between CR and LF.
    // Lengths 16 to 25 are refused, because the month ends at 26.
    for (size_t length = 16; length <= content.size(); ++length) {
        QCK store;
        // A prefix that ends before the first month names none.
        const bool names_a_month = length >= static_cast<size_t>(kQckLayout.month.end());
        ASSERT_EQ(store.Load(WriteFile("prefix.qck", content.substr(0, length)).c_str()), names_a_month) << length;
        if (!names_a_month)
            continue;
        int records = 0;
        do {
            store.ParseRecord();
            ++records;
        } while (store.NextRecord());
        // At 103 bytes the text is one record with its line end, and nothing follows. At 104 a
        // single byte of the second line already counts as a record.
        EXPECT_EQ(records, length > size_t{kRecordLength} ? 2 : 1) << length;
    }
}

TEST_F(QckStoreTest, AppendRecordAddsOneRecordAndSetsTheCursor)
{
    QCK store;
    CopyTextField(store.surname, kChartTextSize, "Doe");
    ASSERT_TRUE(store.AppendRecord());
    EXPECT_EQ(store.text_length(), kRecordLength);
    // strlen agrees with the stored length only if the new record holds no NUL and the text is
    // terminated right after it.
    EXPECT_EQ(std::strlen(store.text()), size_t{kRecordLength});
    EXPECT_EQ(store.cursor(), store.text());
    ASSERT_TRUE(store.AppendRecord());
    EXPECT_EQ(store.text_length(), 2 * kRecordLength);
    // AppendRecord leaves the members as they are, so a second call writes the same chart again,
    // starting at byte 103.
    EXPECT_EQ(std::strncmp(store.text() + kRecordLength, "Doe,", 4), 0);
}

TEST_F(QckStoreTest, AppendAfterALastLineWithoutLineEndStartsANewLine)
{
    QCK store;
    ASSERT_TRUE(store.Load(DataPath("qck_other_program.qck").c_str()));
    ASSERT_TRUE(store.AppendRecord());
    // The fixture is one line of 85 bytes without a line end. The append first closes it with CR
    // LF, so the new record starts at 87 and the text is 190 bytes long.
    EXPECT_EQ(store.text_length(), 85 + 2 + kRecordLength);
    EXPECT_EQ(std::string(store.text() + 85, 2), "\r\n");
    // The cursor stayed on the first record during the append, so this parse reads Rome again and
    // not the appended chart.
    store.ParseRecord();
    EXPECT_STREQ(store.country, "Italy");
    ASSERT_TRUE(store.NextRecord());
    EXPECT_EQ(store.cursor(), store.text() + 87);
}

TEST_F(QckStoreTest, AppendGrowsTheTextAndKeepsTheCursorOnItsRecord)
{
    QCK store;
    const std::string two_records = kRecordOne + "\r\n" + kRecordTwo + "\r\n";
    ASSERT_TRUE(store.LoadFromBytes(two_records.data(), two_records.size()));
    ASSERT_TRUE(store.NextRecord());
    const int32_t loaded_capacity = store.capacity();
    int32_t before = 0;
    // Appends until the block is replaced; before then holds the length just ahead of the append
    // that made it grow.
    while (store.capacity() == loaded_capacity) {
        before = store.text_length();
        ASSERT_TRUE(store.AppendRecord());
    }
    // It grows only when an append would leave less than 4096 bytes.
    EXPECT_GT(before + 4096, loaded_capacity);
    // The 206 bytes loaded give a block of 65536. Growth starts above 65536 - 4096 = 61440 bytes,
    // and any length from there up to 65535 gives a new block of 126976.
    EXPECT_EQ(store.capacity(), BlockCapacityFor(before));
    EXPECT_EQ(store.text_length(), before + kRecordLength);
    EXPECT_EQ(std::strlen(store.text()), static_cast<size_t>(store.text_length()));
    // The block may have moved, so the cursor is checked as an offset from the new text(): 103,
    // the start of the second record.
    EXPECT_EQ(store.cursor(), store.text() + kRecordLength);
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "Roe");
}

TEST_F(QckStoreTest, SaveWritesOneFinalLineEnd)
{
    QCK store;
    // The text ends at the NUL, and the bytes do not end in LF, so Load
    // leaves the empty lines before the NUL for the save to cut.
    const std::string content = kRecordOne + "\r\n\r\n\r\n" + std::string(1, '\0') + "x";
    ASSERT_TRUE(store.LoadFromBytes(content.data(), content.size()));
    ASSERT_EQ(store.text_length(), 107);
    const std::string path = (folder_ / "out.qck").string();
    ASSERT_TRUE(store.SaveQck(path.c_str()));
    EXPECT_EQ(ReadWholeFile(path), kRecordOne + "\r\n");
    // The save cuts the store's own text too, from 107 to 103 bytes, so that store and file agree.
    EXPECT_EQ(store.text_length(), kRecordLength);
}

TEST_F(QckStoreTest, SaveOfAnEmptyStoreCreatesNoFile)
{
    QCK store;
    const std::string path = (folder_ / "empty.qck").string();
    EXPECT_FALSE(store.SaveQck(path.c_str()));
    EXPECT_FALSE(fs::exists(path));
    // With a record in the store, the refusals below can come only from the missing file name.
    ASSERT_TRUE(store.AppendRecord());
    EXPECT_FALSE(store.SaveQck(""));
    EXPECT_FALSE(store.SaveQck(nullptr));
}

TEST_F(QckStoreTest, FailedSaveLeavesNeitherTargetNorTemporaryFile)
{
    QCK store;
    ASSERT_TRUE(store.AppendRecord());
    // A folder in the target's place cannot be replaced by a file.
    const fs::path target = folder_ / "taken.qck";
    fs::create_directory(target);
    EXPECT_FALSE(store.SaveQck(target.string().c_str()));
    EXPECT_FALSE(store.last_error.empty());
    EXPECT_TRUE(fs::is_directory(target));
    // The one entry is the folder taken.qck itself; a temporary file left behind would make it
    // two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

    EXPECT_FALSE(store.SaveQck((folder_ / "missing" / "x.qck").string().c_str()));
}

TEST_F(QckStoreTest, SaveReplacesAnOlderFile)
{
    QCK store;
    const std::string path = WriteFile("old.qck", "older content of the target");
    ASSERT_TRUE(store.AppendRecord());
    ASSERT_TRUE(store.SaveQck(path.c_str()));
    // The store's text ends in exactly one line end, so the save has nothing to cut and the file
    // equals the text.
    EXPECT_EQ(ReadWholeFile(path), std::string(store.text()));
    // Into memory, the same bytes.
    files::MemorySink sink;
    ASSERT_TRUE(store.SaveQck(sink));
    EXPECT_TRUE(sink.committed());
    EXPECT_EQ(sink.bytes(), ReadWholeFile(path));
}

}  // namespace
