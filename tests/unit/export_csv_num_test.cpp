#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "aaf.h"
#include "chart_examples.h"
#include "chart.h"
#include "files.h"
#include "line_formats.h"
#include "scratch_folder.h"
#include "engine.h"

namespace {

// The line of the store's chart, composed into a buffer of just the size
// the format asks for.
std::string Line(const LineFormat &format, const AAF &store)
{
    std::vector<char> line(format.longest_line);
    const char *end = format.compose(store, store.notes, line.data());
    return std::string(static_cast<const char *>(line.data()), end);
}

std::string CsvLine(const AAF &store)
{
    return Line(kCsvLines, store);
}

std::string NumLine(const AAF &store)
{
    return Line(kNumLines, store);
}

TEST(CsvNumLines, WorkedCharts)
{
    AAF store;
    SetSampleAnna(store);
    EXPECT_EQ(CsvLine(store), "Sample,Anna,F,1971.03.5,g,14.5,-1,0,46.25,20.116667,Szeged,Hungary\r\n");
    EXPECT_EQ(NumLine(store), "1971.03.05,Anna Sample,1,N,\r\n");

    SetBattle(store);
    EXPECT_EQ(CsvLine(store), "Battle,,E,-44.03.15,j,11.254167,-1,-1,41.9,12.5,Rome,Italy\r\n");
    EXPECT_EQ(NumLine(store), "0044.03.15,Battle,2,,\r\n");

    SetDefaultsWithNotes(store);
    EXPECT_EQ(CsvLine(store), ",,*,1900.01.1,g,0,0,60,0,0,,\r\n");
    EXPECT_EQ(NumLine(store), "1900.01.01,,1,,#note: from a letter; 1990\v#second line\r\n");
}

TEST(CsvNumLines, ZeroDateIsWrittenAsOne)
{
    AAF store;
    store.year = 0;
    store.month = 0;
    store.day = 0;
    EXPECT_EQ(CsvLine(store).substr(0, 11), ",,*,01.01.0");
    EXPECT_EQ(NumLine(store).substr(0, 10), "0001.01.01");
}

TEST(CsvNumLines, SignedNumbers)
{
    AAF store;
    store.latitude = -33.9;
    store.longitude = -70.65;
    store.zone = 4.0;
    EXPECT_EQ(CsvLine(store), ",,*,1900.01.1,g,0,4,0,-33.9,-70.65,,\r\n");
}

struct NumCase {
    std::string forename;
    char sex;
    int year;
    std::string line;
};

TEST(CsvNumLines, NumNameKindAndSexCodes)
{
    const NumCase cases[] = {
        {"  *Mary", 'M', 1980, "1980.01.01,Mary Doe,1,F,\r\n"},
        {" * ", 'F', 1980, "1980.01.01, Doe,1,N,\r\n"},
        {"", '*', 1980, "1980.01.01,Doe,1,,\r\n"},
        {"", 'M', -300, "0300.01.01,Doe,3,F,\r\n"},
        {"", 'E', -300, "0300.01.01,Doe,2,,\r\n"},
        // The NUM year has four digits; the chart keeps its own.
        {"", 'M', 12345, "9999.01.01,Doe,1,F,\r\n"},
        {"", 'M', -20000, "9999.01.01,Doe,3,F,\r\n"},
    };
    for (const NumCase &c : cases) {
        AAF store;
        SetText(store.surname, "Doe");
        SetText(store.forename, c.forename);
        store.sex = c.sex;
        store.year = c.year;
        EXPECT_EQ(NumLine(store), c.line) << '"' << c.forename << "\" " << c.sex << ' ' << c.year;
        EXPECT_EQ(store.year, c.year);
    }
}

// Every line break of the notes becomes one vertical tab, so the NUM line
// never splits; a lone CR takes nothing after it with it.
TEST(CsvNumLines, NumNotesLineBreaks)
{
    AAF store;
    SetText(store.notes, "#a\r\n#b\n#c\r#d,e\r");
    EXPECT_EQ(NumLine(store), "1900.01.01,,1,,#a\v#b\v#c\v#d;e\v\r\n");
}

// A program that imports a line ends it at its first CR or LF, wherever it
// lies: a name holding a lone CR leaves the fields after it empty.
TEST(CsvNumLines, LinesReadBackUpToTheirFirstLineBreak)
{
    AAF store;
    SetSampleAnna(store);
    SetText(store.surname, "Sam\rple");
    ReadCsvLine(CsvLine(store), store);
    EXPECT_EQ(FieldText(store.surname), "Sam");
    EXPECT_EQ(FieldText(store.forename), "");
    EXPECT_EQ(FieldText(store.country), "");
    EXPECT_EQ(store.sex, '*');

    SetSampleAnna(store);
    SetText(store.forename, "An\rna");
    SetText(store.notes, "#note");
    ReadNumLine(NumLine(store), store, store.notes);
    EXPECT_EQ(FieldText(store.surname), "An");
    EXPECT_EQ(FieldText(store.notes), "");
}

TEST(CsvNumLines, LongestTextsFitTheBuffers)
{
    AAF store;
    const std::string full(kChartTextSize - 1, 'x');
    SetText(store.surname, full);
    SetText(store.forename, full);
    SetText(store.place, full);
    SetText(store.country, full);
    SetText(store.notes, std::string(kNotesSize - 1, ','));
    store.year = -2147483647 - 1;
    store.month = -2147483647 - 1;
    store.day = -2147483647 - 1;
    store.dst_code = -2147483647 - 1;
    store.clock_time = -1.2345678e-300;
    // Four texts, the widest date, number and code, separators and line end.
    EXPECT_EQ(CsvLine(store).size(), 1099u);
    EXPECT_LE(CsvLine(store).size(), kCsvLines.longest_line);
    // The clamped year, two names, the notes with each comma a semicolon.
    const std::string num = NumLine(store);
    EXPECT_EQ(num.size(), 4641u);
    EXPECT_EQ(num.substr(num.size() - 3), ";\r\n");
    EXPECT_LE(num.size(), kNumLines.longest_line);
}

bool SaveCsv(AAF &store, const char *path)
{
    return store.SaveLines(path, kCsvLines);
}

bool SaveNum(AAF &store, const char *path)
{
    return store.SaveLines(path, kNumLines);
}

// A store filled through the AAF records, as the conversion run fills it.
void AppendWorkedCharts(AAF &store)
{
    SetSampleAnna(store);
    ASSERT_TRUE(store.AppendRecord());
    SetBattle(store);
    ASSERT_TRUE(store.AppendRecord());
    SetDefaultsWithNotes(store);
    ASSERT_TRUE(store.AppendRecord());
}

TEST(SaveCsvNum, WritesOneLinePerStoredRecord)
{
    ScratchFolder folder;
    AAF store;
    AppendWorkedCharts(store);
    ASSERT_TRUE(SaveCsv(store, folder.Child("charts.csv").c_str()));
    ASSERT_TRUE(SaveNum(store, folder.Child("charts.num").c_str()));
    // The AAF record gives local mean time the zone of its longitude.
    EXPECT_EQ(ReadWholeFile(folder.Child("charts.csv")),
              "Sample,Anna,F,1971.03.5,g,14.5,-1,0,46.25,20.116667,Szeged,Hungary\r\n"
              "Battle,,E,-44.03.15,j,11.254167,-0.83333333,-1,41.9,12.5,Rome,Italy\r\n"
              ",,*,1900.01.1,g,0,0,60,0,0,,\r\n");
    EXPECT_EQ(ReadWholeFile(folder.Child("charts.num")),
              "1971.03.05,Anna Sample,1,N,\r\n"
              "0044.03.15,Battle,2,,\r\n"
              "1900.01.01,,1,,#note: from a letter; 1990\v#second line\r\n");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"charts.csv", "charts.num"}));
}

TEST(SaveCsvNum, ReplacesAnOlderFile)
{
    ScratchFolder folder;
    const std::string path = folder.Child("charts.csv");
    {
        std::ofstream older(path, std::ios::binary);
        older << "an older and much longer list of charts\r\n";
    }
    AAF store;
    SetDefaultsWithNotes(store);
    ASSERT_TRUE(store.AppendRecord());
    ASSERT_TRUE(SaveCsv(store, path.c_str()));
    EXPECT_EQ(ReadWholeFile(path), ",,*,1900.01.1,g,0,0,60,0,0,,\r\n");
}

TEST(SaveCsvNum, RefusesAnEmptyStoreOrPath)
{
    ScratchFolder folder;
    AAF store;
    EXPECT_FALSE(SaveCsv(store, folder.Child("empty.csv").c_str()));
    EXPECT_FALSE(SaveNum(store, folder.Child("empty.num").c_str()));
    EXPECT_FALSE(store.last_error.empty());
    EXPECT_TRUE(folder.Entries().empty());

    SetSampleAnna(store);
    ASSERT_TRUE(store.AppendRecord());
    EXPECT_FALSE(SaveCsv(store, nullptr));
    EXPECT_FALSE(SaveNum(store, ""));
}

// A target that cannot be replaced (here a folder) fails without leaving a
// temporary file behind or touching the target.
TEST(SaveCsvNum, FailedSaveLeavesNoTrace)
{
    ScratchFolder folder;
    AAF store;
    SetSampleAnna(store);
    ASSERT_TRUE(store.AppendRecord());

    EXPECT_FALSE(SaveCsv(store, folder.Child("missing/charts.csv").c_str()));
    EXPECT_FALSE(store.last_error.empty());

    const std::string occupied = folder.Child("occupied.num");
    std::filesystem::create_directory(occupied);
    std::ofstream(occupied + "/inside.txt") << "kept";
    EXPECT_FALSE(SaveNum(store, occupied.c_str()));
    EXPECT_FALSE(store.last_error.empty());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"occupied.num"});
    EXPECT_EQ(ReadWholeFile(occupied + "/inside.txt"), "kept");
}

// A save into memory takes the bytes of the saved file, and is committed.
TEST(SaveCsvNum, MemorySinkTakesTheBytesOfTheFile)
{
    ScratchFolder folder;
    AAF store;
    AppendWorkedCharts(store);
    for (const LineFormat *format : {&kCsvLines, &kNumLines}) {
        ASSERT_TRUE(store.SaveLines(folder.Child("charts").c_str(), *format));
        files::MemorySink sink;
        ASSERT_TRUE(store.SaveLines(sink, *format));
        EXPECT_TRUE(sink.committed());
        EXPECT_EQ(sink.bytes(), ReadWholeFile(folder.Child("charts")));
    }
    ASSERT_TRUE(store.SaveAaf(folder.Child("charts").c_str()));
    files::MemorySink sink;
    ASSERT_TRUE(store.SaveAaf(sink));
    EXPECT_TRUE(sink.committed());
    EXPECT_EQ(sink.bytes(), ReadWholeFile(folder.Child("charts")));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"charts"});
}

// Records that run out of text mid-field still give one line each.
TEST(SaveCsvNum, TruncatedRecordsStillGiveLines)
{
    ScratchFolder folder;
    AAF store;
    ASSERT_TRUE(store.Load(KELMORA_TEST_DATA "/export_truncated.aaf"));
    ASSERT_TRUE(SaveCsv(store, folder.Child("cut.csv").c_str()));
    ASSERT_TRUE(SaveNum(store, folder.Child("cut.num").c_str()));
    const std::string csv = ReadWholeFile(folder.Child("cut.csv"));
    const std::string num = ReadWholeFile(folder.Child("cut.num"));
    EXPECT_EQ(csv.substr(0, 11), "Doe,John,M,");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2);
    EXPECT_EQ(std::count(num.begin(), num.end(), '\n'), 2);
}

// The sizes of the pieces a store is exported in on two threads: never, pieces
// smaller than one record, a few records, and the size large stores use.
const size_t kExportChunkSizes[] = {0, 61, 4096, size_t{1} << 20};

// A store whose lines fill the file's stream buffer many times over, with
// charts of every length up to the longest notes: the saved file holds the
// same lines, in the same order, as composing them one record at a time, and
// the store's chart ends as that walk leaves it, whatever the pieces.
TEST(SaveCsvNum, LargeStoreGivesTheLinesOfARecordByRecordWalk)
{
    struct Export {
        const char *name;
        const LineFormat &format;
    };
    const Export exports[] = {{"charts.csv", kCsvLines}, {"charts.num", kNumLines}};
    AAF store;
    constexpr int kCharts = 29992;
    for (int number = 0; number < kCharts; ++number) {
        SetSampleAnna(store);
        SetText(store.surname, "Surname" + std::to_string(number));
        SetText(store.forename, std::string(static_cast<size_t>(number % 300), 'f'));
        store.month = number % 13;   // a 0 month is written, and kept, as 1
        store.year = number % 7 == 0 ? -number : 1900 + number % 100;
        store.clock_time = (number % 1440) / 60.0;
        if (number % 50 == 0)
            SetText(store.notes, "#" + std::string(static_cast<size_t>(number % 5000), 'n'));
        ASSERT_TRUE(store.AppendRecord());
    }
    for (const size_t chunk_bytes : kExportChunkSizes)
    for (const Export &e : exports) {
        SCOPED_TRACE(chunk_bytes);
        store.month = 7;
        files::MemorySink sink;
        ASSERT_TRUE(store.SaveLines(sink, e.format, chunk_bytes)) << e.name;
        const std::string &saved = sink.bytes();
        const int saved_month = store.month;
        const std::string saved_surname = store.surname;

        std::string walked;
        store.Rewind();
        do {
            store.ParseRecord();
            walked += Line(e.format, store);
        } while (store.NextRecord());
        EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), kCharts) << e.name;
        EXPECT_TRUE(saved == walked) << e.name;
        EXPECT_EQ(saved_month, store.month) << e.name;
        EXPECT_EQ(saved_surname, store.surname) << e.name;
    }
}

// A record without a date keeps the calendar of the record before it, however
// far back that is: runs of undated records, some longer than the pieces a
// large store is exported in, give the same lines as the walk, and the store
// ends with the walk's calendar.
TEST(SaveCsvNum, UndatedRecordsOfALargeStoreKeepTheCalendarBeforeThem)
{
    ScratchFolder folder;
    std::string database;
    int records = 0;
    for (int run = 0; run < 24; ++run) {
        const char calendar = run % 3 == 0 ? 'j' : 'g';
        database += "#A93:Dated" + std::to_string(run) + ",Eva,F,01.02.1500" + calendar + ",10:30,Brno,Czechia\r\n"
                    "#B93:*,49N12,16E37,1he00,0\r\n\r\n";
        ++records;
        // Up to about 1.6 MB of undated records after each dated one.
        const int undated = run % 4 == 1 ? 24000 : run * 37;
        for (int number = 0; number < undated; ++number, ++records)
            database += "#A93:Undated" + std::to_string(number) + ",Jan,M,*,*,Praha,Czechia\r\n"
                        "#B93:*,50N05,14E25,1he00,0\r\n\r\n";
    }
    const std::string input = folder.Child("undated.aaf");
    std::ofstream(input, std::ios::binary) << database;

    AAF store;
    ASSERT_TRUE(store.Load(input.c_str()));
    std::string walked;
    store.gregorian = 1;
    do {
        store.ParseRecord();
        walked += CsvLine(store);
    } while (store.NextRecord());
    const uint8_t walked_calendar = store.gregorian;

    for (const size_t chunk_bytes : kExportChunkSizes) {
        SCOPED_TRACE(chunk_bytes);
        store.gregorian = 1;
        files::MemorySink sink;
        ASSERT_TRUE(store.SaveLines(sink, kCsvLines, chunk_bytes));
        const std::string &saved = sink.bytes();
        EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), records);
        EXPECT_TRUE(saved == walked);
        EXPECT_EQ(store.gregorian, walked_calendar);
    }
}

}  // namespace
