/*
 * Drives the AAF store through loading, walking, parsing, appending and saving, then checks its
 * text, length, capacity, cursor and chart fields. File input is first written to a scratch folder
 * and then loaded by path, while one test also loads the same bytes straight from memory. The
 * chart fields serve two directions: ParseRecord fills them from the record at the cursor, and
 * AppendRecord formats them onto the end of the text. The cursor is null until a load or an append
 * succeeds, and the walking calls then have no effect.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "aaf.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class AafStoreTest : public ::testing::Test {
protected:
    std::string WriteFile(const std::string &name, const std::string &bytes)
    {
        const std::string path = (folder_ / name).string();
        WriteWholeFile(path, bytes);
        return path;
    }
    bool LoadBytes(AAF &store, const std::string &name, const std::string &bytes)
    {
        // The temporary string from WriteFile lives until the end of this full expression, so the
        // pointer stays valid while Load runs.
        return store.Load(WriteFile(name, bytes).c_str());
    }
    // Built from the stored length, not up to the first NUL, so a stray NUL inside the text would
    // show up in a comparison.
    static std::string Text(const AAF &store) { return std::string(store.text(), store.text_length()); }

    ScratchFolder scratch_;
    // Bound to the path inside scratch_, so it has to stay declared after scratch_: members are
    // initialised in the order of their declaration.
    const fs::path &folder_ = scratch_.path();
};

const char kTwoRecords[] =
    "#A93:One,A,M,01.02.1950g,10:00,Pecs,Hungary\r\n"
    "#B93:*,46N04,18E14,1he00,0\r\n"
    "\r\n"
    "#A93:Two,B,F,03.04.1960g,11:00,Gyor,Hungary\r\n"
    "#B93:*,47N41,17E38,1he00,1\r\n";

TEST_F(AafStoreTest, NewStoreIsEmptyWithChartDefaults)
{
    AAF store;
    EXPECT_EQ(store.capacity(), 262144);
    EXPECT_EQ(store.text()[0], '\0');
    EXPECT_EQ(store.cursor(), nullptr);
    // February counts 29 days here whatever the year. The memcmp below compares raw bytes, so the
    // store's array must hold 32-bit elements as this one does.
    const int32_t lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    EXPECT_EQ(0, std::memcmp(store.month_length, lengths, sizeof lengths));

    // Values unlike the defaults go in first; otherwise the checks after ResetChart would pass
    // even if it did nothing to these fields.
    std::strcpy(store.surname, "x");
    std::strcpy(store.notes, "#x");
    store.sex = 'F';
    store.zone = 5.0;
    store.day = 9;
    store.gregorian = 0;
    store.ResetChart();
    for (const char *field : {store.surname, store.forename, store.place, store.country, store.notes})
        EXPECT_STREQ(field, "");
    EXPECT_EQ(store.sex, '*');
    EXPECT_EQ(store.zone, 0.0);
    EXPECT_EQ(store.day, 1);
    EXPECT_EQ(store.month, 1);
    EXPECT_EQ(store.year, 1900);
    EXPECT_EQ(store.gregorian, 1);
    EXPECT_EQ(store.dst_code, 0);
}

TEST_F(AafStoreTest, LoadShapesTheText)
{
    struct Case {
        const char *description;
        // A std::string and not a C string, because two of the cases carry a NUL among their
        // bytes.
        std::string file;
        bool loads;
        std::string text;
    };
    const std::string a_line = "#A93:S,F,M,01.01.2000g,12:00,P,C";
    const std::string b_line = "#B93:*,47N30,19E03,1he00,0";
    // The cases fix these rules: 15 bytes are refused and 16 accepted; a text without an A93 tag
    // is refused; repeated CR LF ends shrink to one, but bare LF ends stay as they are. An A93 or
    // B93 line without a line end gets six commas, while another tag, or a B93 cut before its
    // colon, gets none. A NUL ends the text, so a tag behind it is not found.
    const Case cases[] = {
        {"15 bytes", "#A93:0123456789", false, ""},
        {"16 bytes", "#A93:0123456789a", true, "#A93:0123456789a,,,,,,"},
        {"no record tag", "#B93:*,47N30,19E03,1he00,0\r\n", false, ""},
        {"three line ends", a_line + "\r\n" + b_line + "\r\n\r\n\r\n", true, a_line + "\r\n" + b_line + "\r\n"},
        {"unterminated B line", a_line + "\r\n" + b_line, true, a_line + "\r\n" + b_line + ",,,,,,"},
        {"unterminated A line", a_line, true, a_line + ",,,,,,"},
        {"unterminated other tag", a_line + "\r\n#note: x", true, a_line + "\r\n#note: x"},
        {"tag cut by the end", a_line + "\r\n#B93", true, a_line + "\r\n#B93"},
        {"LF line ends", a_line + "\n" + b_line + "\n\n\n", true, a_line + "\n" + b_line + "\n\n\n"},
        {"NUL inside", a_line + "\r\n" + std::string(1, '\0') + b_line + "\r\n", true, a_line + "\r\n"},
        {"NUL before the tag", std::string(1, '\0') + a_line + "\r\n" + b_line + "\r\n", false, ""},
    };
    // A file and the same bytes in memory load alike.
    for (const bool from_file : {true, false})
    for (const Case &c : cases) {
        SCOPED_TRACE(from_file ? "Load" : "LoadFromBytes");
        AAF store;
        // The store already holds two records, so a refused content must also be seen to empty it:
        // the expected text is then "" and the cursor null. This differs from a file that can't be
        // read, which leaves the old text in place.
        ASSERT_TRUE(LoadBytes(store, "previous.aaf", kTwoRecords));
        const bool loaded = from_file ? LoadBytes(store, "case.aaf", c.file)
                                      : store.LoadFromBytes(c.file.data(), c.file.size());
        EXPECT_EQ(loaded, c.loads) << c.description;
        EXPECT_EQ(Text(store), c.text) << c.description;
        EXPECT_EQ(std::strlen(store.text()), static_cast<size_t>(store.text_length())) << c.description;
        if (c.loads)
            EXPECT_EQ(store.cursor(), store.text() + 5) << c.description;
        else
            EXPECT_EQ(store.cursor(), nullptr) << c.description;
    }
}

TEST_F(AafStoreTest, LoadSizesTheBlockToTheFile)
{
    AAF store;
    // The sizeof counts the closing NUL, hence the + 1: the padding brings the file to exactly
    // 1000 bytes, and to 100000 below. The same store takes both files, so its block goes from
    // 262144 down to 65536 and then up to 163840.
    ASSERT_TRUE(LoadBytes(store, "small.aaf", std::string(kTwoRecords) + std::string(1000 - sizeof kTwoRecords + 1, ' ')));
    EXPECT_EQ(store.capacity(), 65536);
    ASSERT_TRUE(LoadBytes(store, "large.aaf", std::string(kTwoRecords) + std::string(100000 - sizeof kTwoRecords + 1, ' ')));
    EXPECT_EQ(store.capacity(), 163840);
}

TEST_F(AafStoreTest, FailedLoadLeavesTheStoreAsItWas)
{
    AAF store;
    ASSERT_TRUE(LoadBytes(store, "good.aaf", kTwoRecords));
    const int32_t capacity = store.capacity();

    EXPECT_FALSE(store.Load((folder_ / "missing.aaf").string().c_str()));
    EXPECT_EQ(store.last_error, "not readable: No such file or directory");
    EXPECT_FALSE(store.Load(""));
    EXPECT_FALSE(store.Load(nullptr));

    // A file whose size plus the margin would not fit the capacity is refused
    // before anything is read (a sparse file costs no disk).
    const std::string huge = WriteFile("huge.aaf", "#A93:");
    // 0x7FFF0000 is 65535 below the largest int32_t, so the size alone would still fit and it is
    // the added margin that makes the load fail.
    fs::resize_file(huge, 0x7FFF0000ull);
    EXPECT_FALSE(store.Load(huge.c_str()));
    EXPECT_EQ(store.last_error, "File too large");

    EXPECT_EQ(Text(store), kTwoRecords);
    EXPECT_EQ(store.capacity(), capacity);
    EXPECT_EQ(store.cursor(), store.text() + 5);
}

TEST_F(AafStoreTest, WalkRewindAndEnd)
{
    AAF store;
    // Without a text, Rewind keeps the cursor null, NextRecord reports no record, and ParseRecord
    // leaves the surname empty.
    store.Rewind();
    EXPECT_EQ(store.cursor(), nullptr);
    EXPECT_FALSE(store.NextRecord());
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "");

    ASSERT_TRUE(LoadBytes(store, "two.aaf", kTwoRecords));
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "One");
    ASSERT_TRUE(store.NextRecord());
    // A failed step keeps the cursor on the last record, which is why the parse after it still
    // yields "Two" and not an empty chart.
    EXPECT_FALSE(store.NextRecord());
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "Two");
    store.Rewind();
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "One");

    store.Clear();
    EXPECT_EQ(store.text()[0], '\0');
    EXPECT_EQ(store.cursor(), nullptr);
    store.Rewind();
    EXPECT_EQ(store.cursor(), nullptr);
}

TEST_F(AafStoreTest, AppendSeparatesRecordsByOneEmptyLine)
{
    AAF store;
    std::strcpy(store.surname, "First");
    ASSERT_TRUE(store.AppendRecord());
    EXPECT_EQ(store.cursor(), store.text() + 5);

    // A loaded text ends with a single line end; appending closes it first.
    ASSERT_TRUE(LoadBytes(store, "two.aaf", kTwoRecords));
    std::strcpy(store.surname, "Third");
    ASSERT_TRUE(store.AppendRecord());
    const std::string text = Text(store);
    // The length is that of kTwoRecords without its NUL plus three characters: the CR LF that
    // forms the empty line and the # of the new record.
    EXPECT_EQ(text.substr(0, sizeof kTwoRecords + 2), std::string(kTwoRecords) + "\r\n#");
    EXPECT_EQ(std::strlen(store.text()), static_cast<size_t>(store.text_length()));
    // Appending has put the cursor back on the first record, so two steps are needed to reach the
    // third.
    ASSERT_TRUE(store.NextRecord());
    ASSERT_TRUE(store.NextRecord());
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "Third");
}

// A sex of NUL ends the formatted record there: only the names are appended,
// and the text stays free of NULs before its length.
TEST_F(AafStoreTest, AppendOfASexOfNulKeepsOnlyTheNames)
{
    AAF store;
    std::strcpy(store.surname, "Nul");
    std::strcpy(store.forename, "Sex");
    store.sex = '\0';
    ASSERT_TRUE(store.AppendRecord());
    EXPECT_EQ(Text(store), "#A93:Nul,Sex,");
    store.sex = 'F';
    ASSERT_TRUE(store.AppendRecord());
    EXPECT_EQ(std::strlen(store.text()), static_cast<size_t>(store.text_length()));
    // The cut record has no line end of its own, so two are expected before the next one: 13
    // characters, 4 for the line ends and 15 of the new record make 32.
    EXPECT_EQ(Text(store).substr(0, 32), "#A93:Nul,Sex,\r\n\r\n#A93:Nul,Sex,F,");
}

// The first block holds 262144 bytes and an append needs 8192 beyond the
// text: appends keep it up to a text of 253952 bytes, and the first one after
// that grows it to the size of that text plus the margin.
TEST_F(AafStoreTest, BlockGrowsOnlyNearItsEnd)
{
    AAF store;
    std::strcpy(store.surname, "Grower");
    std::strcpy(store.notes, ("#" + std::string(2000, 'n')).c_str());
    ASSERT_TRUE(store.AppendRecord());
    for (;;) {
        // Taken before the append, since the length at that moment decides whether the block
        // grows. A text of exactly 253952 bytes still fits, as 253952 + 8192 = 262144.
        const int32_t before = store.text_length();
        ASSERT_TRUE(store.AppendRecord());
        // Growing may move the block, so the cursor is compared with the current text() after each
        // append; one left in the old block would fail here.
        EXPECT_EQ(store.cursor(), store.text() + 5);
        EXPECT_EQ(std::strlen(store.text()), static_cast<size_t>(store.text_length()));
        if (before <= 253952) {
            ASSERT_EQ(store.capacity(), 262144) << before;
            continue;
        }
        EXPECT_EQ(store.capacity(), BlockCapacityFor(before)) << before;
        break;
    }
}

TEST_F(AafStoreTest, SaveWritesTheRecordsWithOneFinalLineEnd)
{
    AAF store;
    const std::string path = (folder_ / "out.aaf").string();
    // A store without records refuses to save and creates no file.
    EXPECT_FALSE(store.SaveAaf(path.c_str()));
    EXPECT_FALSE(fs::exists(path));

    store.Clear();
    std::strcpy(store.surname, "One");
    ASSERT_TRUE(store.AppendRecord());
    ASSERT_TRUE(store.AppendRecord());
    EXPECT_FALSE(store.SaveAaf(""));
    ASSERT_TRUE(store.SaveAaf(path.c_str()));
    const std::string saved = ReadWholeFile(path);
    EXPECT_EQ(saved, Text(store));
    // Guards the subtraction below, which would wrap around for a text shorter than three
    // characters.
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ(saved.substr(saved.size() - 3), "0\r\n");
    // The single entry is out.aaf itself, so the save left no temporary file beside it and the
    // refused empty path created nothing here.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

    // A save that fails keeps the good file where it stood.
    EXPECT_FALSE(store.SaveAaf((folder_ / "no-such-folder" / "out.aaf").string().c_str()));
    // The failed save has to give a reason, and out.aaf must still hold the bytes of the earlier
    // save.
    EXPECT_FALSE(store.last_error.empty());
    EXPECT_EQ(ReadWholeFile(path), saved);
}

}  // namespace
