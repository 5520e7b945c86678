#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "aaf.h"
#include "chart_examples.h"
#include "chart.h"
#include "morinus_writer.h"
#include "run_program.h"
#include "scratch_folder.h"
#include "engine.h"

namespace {

// Composes the store's current fields; no AppendRecord is needed. The code page's table is
// dereferenced at once, so code_page must be one that CodePageUpperHalf has a table for.
std::string HorRecord(const AAF &store, int code_page = kDefaultCodePage)
{
    // The composer is told no size, so the buffer must have the full kMorinusChartBufferSize. It
    // returns the end of what it wrote, and that pointer sets the length of the string.
    std::vector<char> record(kMorinusChartBufferSize);
    const char *end = ComposeMorinusChart(store, FieldText(store.notes), *CodePageUpperHalf(code_page), record.data());
    return std::string(static_cast<const char *>(record.data()), end);
}

// The folder of the store's charts, as the HOR target writes it.
Result SaveHor(AAF &store, const std::string &folder)
{
    return WriteMorinusFolder(store, folder, kDefaultCodePage);
}

// The bodies of the 27 items: "VAnna Sample\np0", "I00", ... Text items hold
// no raw LF, so "\n." ends an item and nothing else.
std::vector<std::string> Items(const std::string &record)
{
    std::vector<std::string> items;
    size_t start = 0;
    // Moves past both characters of the terminator. An item keeps its opcode letter and, for a
    // text, its "\np0" line: "I01\n.I4\n." gives "I01" and "I4".
    for (size_t end; (end = record.find("\n.", start)) != std::string::npos; start = end + 2)
        items.push_back(record.substr(start, end - start));
    // The two are equal only if the last terminator closes the record; an empty record passes too
    // and gives no items. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    EXPECT_EQ(start, record.size()) << "bytes after the last item";
    return items;
}

// The Morinus worked example: the battle at another time, its zone west,
// with summer time, no country and two note lines.
void SetMorinusBattle(AAF &store)
{
    // Has to run first: the lines below replace single fields of the battle and leave the others.
    SetBattle(store);
    store.clock_time = 14 + 25 / 60.0;
    // Zones count hours west as positive, longitudes count degrees east as positive. So 5.5 is
    // written as flag I00 with I5 and I30, and the longitude -12.5 as I12, I30, I0 with flag I00.
    store.zone = 5.5;
    store.dst_code = 60;
    store.longitude = -12.5;
    // Without a country the place item is the bare place, "Rome", with no brackets after it.
    SetText(store.country, "");
    SetText(store.notes, "#note: from a letter, 1990\r\n#second line");
}

TEST(HorRecord, SampleAnnaByteForByte)
{
    AAF store;
    SetSampleAnna(store);
    // The whole record is compared, terminators included. Two of the folder tests use the same
    // stored file, so a change to the record's layout affects them as well.
    EXPECT_EQ(HorRecord(store), ReadWholeFile(KELMORA_TEST_DATA "/export_sample_anna.hor"));
}

TEST(HorRecord, BattleItems)
{
    AAF store;
    SetMorinusBattle(store);
    // The year -44 is split into the era flag I01 and I44. In the notes the comma turns into a
    // semicolon, and CR LF into one escape of six plain characters.
    const std::vector<std::string> expected = {
        "VBattle\np0", "I01", "I4", "I01", "I44", "I3", "I15", "I14", "I25", "I0", "I1", "I0",
        "I00", "I5", "I30", "I01", "VRome\np0", "I12", "I30", "I0", "I00", "I41", "I54", "I0",
        "I01", "I100", "V#note: from a letter; 1990\\u000a#second line\np0"};
    EXPECT_EQ(Items(HorRecord(store)), expected);
}

// Items 12 to 16: zone kind, zone-east flag, zone hours and minutes, and the
// daylight-saving flag, which stands for one hour.
TEST(HorRecord, ZoneItemsKeepTheMoment)
{
    struct Case {
        const char *description;
        double zone;
        int dst_code;
        std::vector<std::string> items;
    };
    // The flag can only say one hour, so any other summer time is moved into the zone. Zone 3.5
    // west with 30 minutes is 3 hours west in all; with the flag's hour taken off, that is 4 hours
    // west, hence I00, I4, I0, I01. The unknown code 45 leaves the zone alone and only sets the
    // flag.
    const Case cases[] = {
        {"standard time", -1.0, 0, {"I0", "I01", "I1", "I0", "I00"}},
        {"an hour of summer time", -1.0, 60, {"I0", "I01", "I1", "I0", "I01"}},
        {"half an hour of summer time", 3.5, 30, {"I0", "I00", "I4", "I0", "I01"}},
        {"British double summer time", 0.0, 120, {"I0", "I01", "I1", "I0", "I01"}},
        {"double summer time west", 5.0, 120, {"I0", "I00", "I4", "I0", "I01"}},
        {"local mean time", 0.0, -1, {"I2", "I00", "I0", "I0", "I00"}},
        {"a code no format names", 5.0, 45, {"I0", "I00", "I5", "I0", "I01"}},
    };
    for (const Case &c : cases) {
        AAF store;
        SetSampleAnna(store);
        store.zone = c.zone;
        store.dst_code = c.dst_code;
        const std::vector<std::string> items = Items(HorRecord(store));
        // Must stop the test here: the iterator arithmetic below is undefined on a shorter list.
        ASSERT_EQ(items.size(), 27u) << c.description;
        // Vector positions count from zero, so 11 up to but not including 16 are the items called
        // 12 to 16 above.
        EXPECT_EQ(std::vector<std::string>(items.begin() + 11, items.begin() + 16), c.items) << c.description;
        // The shifted zone belongs to the record only; the store keeps its own.
        EXPECT_EQ(store.zone, c.zone) << c.description;
    }
}


// The expected texts are items 3 and 4, counted from zero: the era flag and the year without its
// sign.
struct YearCase {
    int year;
    const char *before_era;
    const char *written;
};

// Python reads an integer item with leading zeros as octal, or not at all.
TEST(HorRecord, YearInPlainDecimal)
{
    // Year 0 is written as 1 with the era flag unset, and 800 gets no padding to four digits.
    const YearCase cases[] = {
        {1971, "I00", "I1971"}, {800, "I00", "I800"}, {-44, "I01", "I44"}, {0, "I00", "I1"}, {12345, "I00", "I12345"},
    };
    for (const YearCase &c : cases) {
        AAF store;
        store.year = c.year;
        const std::vector<std::string> items = Items(HorRecord(store));
        ASSERT_EQ(items.size(), 27u);
        EXPECT_EQ(items[3], c.before_era) << c.year;
        EXPECT_EQ(items[4], c.written) << c.year;
    }
}

TEST(HorRecord, ZeroMonthAndDayAreWrittenAsOne)
{
    // Both zeros are raised to 1, as year 0 is in the test above.
    AAF store;
    store.month = 0;
    store.day = 0;
    const std::vector<std::string> items = Items(HorRecord(store));
    EXPECT_EQ(items[5], "I1");
    EXPECT_EQ(items[6], "I1");
}

TEST(HorRecord, SplitsRoundToTheNearestSecond)
{
    AAF store;
    // 13.99999 hours is 13:59:59.964, which has to carry through seconds and minutes to 14:00:00
    // and must not give a 60. The latitude 47°59'59.6" becomes 48, 0, 0 in the same way, its sign
    // going into the last flag.
    store.clock_time = 13.99999;
    store.latitude = -(47 + 59 / 60.0 + 59.6 / 3600);
    store.longitude = 19 + 3 / 60.0;
    const std::vector<std::string> items = Items(HorRecord(store));
    EXPECT_EQ(std::vector<std::string>(items.begin() + 7, items.begin() + 10),
              (std::vector<std::string>{"I14", "I0", "I0"}));
    EXPECT_EQ(std::vector<std::string>(items.begin() + 17, items.begin() + 25),
              (std::vector<std::string>{"I19", "I3", "I0", "I01", "I48", "I0", "I0", "I00"}));
}

// A backslash would start a raw-unicode-escape and a raw line end would end
// the item early: both are written as the escapes pickle itself writes.
TEST(HorRecord, EscapesBackslashesAndLineEnds)
{
    AAF store;
    SetText(store.surname, "F:\\users");
    // The leading space and asterisk are dropped from the name, but the line end at its back is
    // kept and escaped.
    SetText(store.forename, " *Jo\r\n");
    SetText(store.place, "Up\r\nstairs");
    SetText(store.country, "C:\\Temp");
    SetText(store.notes, "#a\\u0041,b\r\n#lone\nfeed\r#cr");
    const std::vector<std::string> items = Items(HorRecord(store));
    ASSERT_EQ(items.size(), 27u);
    EXPECT_EQ(items[0], "VJo\\u000d\\u000a F:\\u005cusers\np0");
    EXPECT_EQ(items[16], "VUp\\u000d\\u000astairs (C:\\u005cTemp)\np0");
    EXPECT_EQ(items[26], "V#a\\u005cu0041;b\\u000a#lone\\u000afeed\\u000a#cr\np0");
}

TEST(HorRecord, LongestRecordFitsTheBuffer)
{
    AAF store;
    // A backslash, like a line feed in the notes, grows from one byte to the six of its escape, so
    // filling the fields with them stretches the record.
    const std::string backslashes(kChartTextSize - 1, '\\');
    SetText(store.surname, backslashes);
    SetText(store.forename, backslashes);
    SetText(store.place, backslashes);
    SetText(store.country, backslashes);
    SetText(store.notes, std::string(kNotesSize - 1, '\n'));
    // The lowest int, written as a subtraction because 2147483648 does not fit an int literal. Its
    // magnitude does not fit an int either, yet item 4 must show it in full.
    store.year = -2147483647 - 1;
    store.month = -2147483647 - 1;
    // Far beyond what an integer hour can hold; the record must still have its 27 items.
    store.clock_time = 1e300;
    const std::string record = HorRecord(store);
    EXPECT_EQ(Items(record).size(), 27u);
    EXPECT_LT(record.size(), static_cast<size_t>(kMorinusChartBufferSize));
    EXPECT_EQ(Items(record)[4], "I2147483648");
}

// The store filled through AAF records, as the conversion run fills it.
void AppendChart(AAF &store, const std::string &surname, const std::string &forename, int day)
{
    // Resets the fields first, so that nothing is left over from the chart before. The day serves
    // as a tag: item 6 of a file tells which chart it came from.
    SetSampleAnna(store);
    SetText(store.surname, surname);
    SetText(store.forename, forename);
    store.day = day;
    // SaveHor writes appended records, not the loose fields. A failure here leaves this helper
    // only, and the calling test goes on.
    ASSERT_TRUE(store.AppendRecord());
}

TEST(SaveHor, WritesOneFilePerChartNamedAfterIt)
{
    ScratchFolder scratch;
    const std::string folder = scratch.Child("charts");
    AAF store;
    AppendChart(store, "Sample", "Anna", 5);
    // The literals are split because a hex escape would take the following "c" as another digit.
    AppendChart(store, "Kov\xE1" "cs", "\xC9va M\xE1ria", 6);
    AppendChart(store, "", "Anna", 7);
    AppendChart(store, "Doe", "", 8);
    AppendChart(store, "---", "!!", 9);
    AppendChart(store, "", "", 10);
    // Both parts lose all their characters, so the stem is a single space, the same as for "---"
    // and "!!" above. This later chart is therefore numbered, giving two spaces before the 2.
    AppendChart(store, "?", "?", 11);
    ASSERT_TRUE(SaveHor(store, folder));

    EXPECT_EQ(ReadWholeFile(scratch.path() / "charts" / "Sample Anna.hor"),
              ReadWholeFile(KELMORA_TEST_DATA "/export_sample_anna.hor"));
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    // Names whose letters are all dropped keep the space between them.
    EXPECT_EQ(names, (std::vector<std::string>{"  2.hor", " .hor", " Anna.hor", ".hor", "Doe.hor",
                                               "Kovacs Eva Maria.hor", "Sample Anna.hor"}));
    EXPECT_EQ(Items(ReadWholeFile(scratch.path() / "charts" / "  2.hor"))[6], "I11");
    // The name item keeps the bytes as stored.
    EXPECT_EQ(Items(ReadWholeFile(scratch.path() / "charts" / "Kovacs Eva Maria.hor"))[0],
              "V\xC9va M\xE1ria Kov\xE1" "cs\np0");
}

TEST(SaveHor, KeepsEveryChartOfTheSameName)
{
    ScratchFolder scratch;
    const std::string folder = scratch.Child("charts");
    AAF store;
    // The second chart's own name is already "Sample Anna 2". The third differs from the first
    // only in case and counts as the same name, so it has to skip 2 and take 3; the fourth takes
    // 4.
    AppendChart(store, "Sample", "Anna", 1);
    AppendChart(store, "Sample", "Anna 2", 2);
    AppendChart(store, "SAMPLE", "anna", 3);
    AppendChart(store, "Sample", "Anna", 4);
    ASSERT_TRUE(SaveHor(store, folder));

    const std::pair<const char *, const char *> files[] = {
        {"Sample Anna.hor", "I1"},
        {"Sample Anna 2.hor", "I2"},
        {"Sample Anna 3.hor", "I3"},
        {"Sample Anna 4.hor", "I4"},
    };
    for (const auto &[name, day] : files)
        EXPECT_EQ(Items(ReadWholeFile(scratch.path() / "charts" / name))[6], day) << name;
}

// The underscore comes before the numbering of charts of the same stem.
TEST(SaveHor, WindowsDeviceNamesAreWrittenUnderOtherNames)
{
    ScratchFolder scratch;
    AAF store;
    AppendChart(store, "Con", "", 1);
    AppendChart(store, "CON", "", 2);
    // The "!" is dropped but the space before it stays. "Nul " still counts as a device name, so
    // the underscore lands after the space.
    AppendChart(store, "Nul", "!", 3);
    AppendChart(store, "Lpt1", "", 4);
    ASSERT_TRUE(SaveHor(store, scratch.Child("charts")));

    const std::pair<const char *, const char *> files[] = {
        {"Con_.hor", "I1"},
        {"Con_ 2.hor", "I2"},
        {"Nul _.hor", "I3"},
        {"Lpt1_.hor", "I4"},
    };
    for (const auto &[name, day] : files)
        EXPECT_EQ(Items(ReadWholeFile(scratch.path() / "charts" / name))[6], day) << name;
}

// A folder there before is replaced as a whole: its other charts, of an
// earlier run, do not stand beside this one's, and nothing is left beside it.
TEST(SaveHor, ReplacesAnExistingFolderAsAWhole)
{
    ScratchFolder scratch;
    const std::filesystem::path charts = scratch.path() / "charts";
    std::filesystem::create_directories(charts);
    std::ofstream(charts / "Other.hor") << "of an earlier run";
    std::ofstream(charts / "Sample Anna.hor") << "an older chart";
    AAF store;
    AppendChart(store, "Sample", "Anna", 5);
    ASSERT_TRUE(SaveHor(store, charts.string()));
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"charts"});
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(charts))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Sample Anna.hor"});
    EXPECT_EQ(ReadWholeFile(charts / "Sample Anna.hor"), ReadWholeFile(KELMORA_TEST_DATA "/export_sample_anna.hor"));
}

TEST(SaveHor, RefusesWhatItCannotWrite)
{
    ScratchFolder scratch;
    AAF store;
    // The store has no appended record, and this is found before the folder is made, as the last
    // check of this test shows.
    EXPECT_EQ(SaveHor(store, scratch.Child("empty")).reason(), "No charts to write");

    AppendChart(store, "Sample", "Anna", 5);
    EXPECT_EQ(SaveHor(store, "").reason(), "No file name");
    // The parent folder does not exist either. The export does not create it, and only the
    // presence of a reason is checked, not its wording.
    const Result missing = SaveHor(store, scratch.Child("missing/charts"));
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.reason().empty());
    EXPECT_TRUE(scratch.Entries().empty());
}

// What stood in an earlier folder, even where a chart file would go, is not
// written into: the new folder takes the old one's place whole. (A chart
// that cannot be written into a new folder is the fault tests' to try.)
TEST(SaveHor, WhatStoodInTheEarlierFolderDoesNotStopTheCharts)
{
    ScratchFolder scratch;
    const std::filesystem::path charts = scratch.path() / "charts";
    std::filesystem::create_directories(charts / "Blocked.hor");
    std::ofstream(charts / "Blocked.hor" / "inside") << "of an earlier run";
    AAF store;
    AppendChart(store, "Blocked", "", 1);
    AppendChart(store, "Free", "", 2);
    EXPECT_TRUE(SaveHor(store, charts.string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(charts / "Blocked.hor"));
    EXPECT_TRUE(std::filesystem::is_regular_file(charts / "Free.hor"));
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"charts"});
}

TEST(SaveHor, TruncatedRecordsStillGiveFiles)
{
    ScratchFolder scratch;
    AAF store;
    // Here the records come from a file on disk instead of AppendChart; even a cut record must
    // give all 27 items.
    ASSERT_TRUE(store.Load(KELMORA_TEST_DATA "/export_truncated.aaf"));
    ASSERT_TRUE(SaveHor(store, scratch.path().string()));
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"Doe John.hor", "Roe Jane.hor"}));
    EXPECT_EQ(Items(ReadWholeFile(scratch.Child("Roe Jane.hor"))).size(), 27u);
}

// Morinus reads its charts with Python's pickle, one value after another.
TEST(HorPickle, PythonLoadsTheTwentySevenValues)
{
    ScratchFolder scratch;
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; the pickle check needs it";

    AAF store;
    SetText(store.surname, "Kov\xE1" "cs");
    SetText(store.forename, "\xC9va");
    store.sex = 'M';
    store.year = -44;
    store.month = 3;
    store.day = 15;
    // Not Gregorian, which the record states the other way round: the calendar item is 1.
    store.gregorian = 0;
    store.clock_time = 11 + 15 / 60.0 + 15 / 3600.0;
    store.zone = 5.5;
    store.dst_code = 60;
    store.latitude = -33.9;
    store.longitude = -70.65;
    SetText(store.place, "Up\r\nstairs");
    SetText(store.country, "C:\\Temp");
    SetText(store.notes, "#F:\\users\\anna, 1990\r\n#lone\nfeed");
    const std::string path = scratch.Child("chart.hor");
    {
        // Binary mode keeps line feeds as they are on every system, and the block closes the file
        // before Python opens it.
        std::ofstream file(path, std::ios::binary);
        file << HorRecord(store);
    }

    // Each value is a pickle of its own, so load is called until the file ends. The type name is
    // printed because I01 loads as True and I1 as 1, and ascii() keeps the output free of the
    // console's encoding.
    const std::string script =
        "import pickle, sys\n"
        "with open(sys.argv[1], \"rb\") as f:\n"
        "    while True:\n"
        "        try:\n"
        "            value = pickle.load(f)\n"
        "        except EOFError:\n"
        "            break\n"
        "        print(type(value).__name__, ascii(value))\n";
    const std::string output = RunPython(script, {path}, scratch.path());
    // In the raw string the backslashes are those that Python prints. The last line break belongs
    // to the last print call.
    EXPECT_EQ(output,
              R"(str '\xc9va Kov\xe1cs'
bool True
int 0
bool True
int 44
int 3
int 15
int 11
int 15
int 15
int 1
int 0
bool False
int 5
int 30
bool True
str 'Up\r\nstairs (C:\\Temp)'
int 70
int 39
int 0
bool False
int 33
int 54
int 0
bool False
int 100
str '#F:\\users\\anna; 1990\n#lone\nfeed'
)");
}

// Text items carry letters as Unicode: a character below U+0100 as its byte,
// one from U+0100 on as its escape, whatever code page the texts are in.
TEST(HorRecord, LettersOfTheCodePageAsUnicode)
{
    struct Case {
        int code_page;
        const char *surname;
        const char *name_item;
    };
    // A byte can stay, change or be spelled out: 0xE1 in 1250 is U+00E1 and stays, 0xA8 in 1257 is
    // U+00D8 and becomes the byte 0xD8, and 0x80 in 1252 is U+20AC and takes six characters. With
    // no forename the item is the surname alone, without a space.
    const Case cases[] = {
        {1250, "Gy\xF5r", "VGy\\u0151r\np0"},                      // ő
        {1250, "\xA3\xF3" "d\x9F", "V\\u0141\xF3" "d\\u017a\np0"},         // Łódź: ó stays a byte
        {1250, "Kov\xE1" "cs", "VKov\xE1" "cs\np0"},                  // á: the byte as stored
        {1250, "a\x81" "b", "Va\x81" "b\np0"},                        // undefined: stays
        {1251, "\xCC\xEE\xF1\xEA\xE2\xE0", "V\\u041c\\u043e\\u0441\\u043a\\u0432\\u0430\np0"},
        {1252, "\x80", "V\\u20ac\np0"},                              // €
        {1257, "\xA8", "V\xD8\np0"},                                  // Ø: its Latin-1 byte
    };
    for (const Case &c : cases) {
        AAF store;
        SetText(store.surname, c.surname);
        EXPECT_EQ(Items(HorRecord(store, c.code_page))[0], c.name_item) << c.code_page << " " << c.surname;
    }
}

// Python's pickle, Morinus's reader, gives the letters back.
TEST(HorPickle, PythonReadsTheLettersOfTheCodePage)
{
    ScratchFolder scratch;
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; the pickle check needs it";
    AAF store;
    SetText(store.surname, "\xA3\xF3" "d\x9F");   // Łódź in code page 1250
    SetText(store.forename, "Gy\xF5r");
    // The closing backslash stands right before the item's line end, where it must still come back
    // as one backslash.
    SetText(store.place, "\xA9 Fabi\xE1n\\");
    const std::string path = scratch.Child("chart.hor");
    WriteWholeFile(path, HorRecord(store));
    // Reads exactly 27 values; with fewer, load raises an error and the expected line is not
    // printed.
    const std::string script =
        "import pickle, sys\n"
        "with open(sys.argv[1], 'rb') as f:\n"
        "    values = [pickle.load(f) for _ in range(27)]\n"
        "print(ascii(values[0]), ascii(values[16]))\n";
    EXPECT_EQ(RunPython(script, {path}, scratch.path()), "'Gy\\u0151r \\u0141\\xf3d\\u017a' '\\xa9 Fabi\\xe1n\\\\'\n");
}

}  // namespace
