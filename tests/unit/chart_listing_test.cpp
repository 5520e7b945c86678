// The chart listing: every kind of input read into rows of worded cells, the
// inputs passed over with their readers' reasons, and the sorting that both
// chart viewers share.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "aaf.h"
#include "chart_examples.h"
#include "engine.h"
#include "files.h"
#include "qck.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A row's cells joined by " | ", in the columns' order.
std::string RowText(const ChartListing &listing, size_t row)
{
    std::string text;
    // The cast relies on the columns being numbered from 0 without gaps. An empty cell keeps its
    // separator, so a row without remarks ends in " | " and an empty name shows as two separators
    // with nothing between them.
    for (int column = 0; column < kListingColumnCount; ++column)
        text += (column > 0 ? " | " : "") + listing.Cell(row, static_cast<ListingColumn>(column));
    return text;
}

// Follows the listing's present row order, so the result changes after a Sort.
std::vector<std::string> AllRows(const ChartListing &listing)
{
    std::vector<std::string> rows;
    for (size_t row = 0; row < listing.row_count(); ++row)
        rows.push_back(RowText(listing, row));
    return rows;
}

std::vector<std::string> Column(const ChartListing &listing, ListingColumn column)
{
    std::vector<std::string> cells;
    for (size_t row = 0; row < listing.row_count(); ++row)
        cells.push_back(listing.Cell(row, column));
    return cells;
}

class Listing : public testing::Test {
protected:
    std::string Path(const std::string &name) const { return files::TextOfPath(scratch.path() / name); }

    // An AAF database of Anna Sample (with "Ő" of code page 1250 in her
    // surname) and of the battle of Rome, a Julian chart in local mean time.
    void WriteAaf(const std::string &name) const
    {
        AAF store;
        SetSampleAnna(store);
        // D5 is the single byte for "Ő" in code page 1250. The escape ends there because "r" is no
        // hexadecimal digit; a letter from a to f in its place would be taken into the number.
        SetText(store.surname, "\xD5ri");
        ASSERT_TRUE(store.AppendRecord());
        SetBattle(store);
        ASSERT_TRUE(store.AppendRecord());
        ASSERT_TRUE(store.SaveAaf(Path(name).c_str()));
    }

    // A QCK database of one chart, west of Greenwich in daylight saving
    // (which QCK keeps as the clock's own offset), whose date is not one
    // (31 April) and whose name is empty.
    void WriteQck(const std::string &name) const
    {
        QCK store;
        store.ResetChart();
        store.day = 31;
        store.month = 4;
        store.year = 1990;
        store.gregorian = 1;
        // Dividing by 60.0 keeps the fraction, where 59 / 60 in integers would give 0 and turn
        // 23:59 into 23:00.
        store.clock_time = 23 + 59 / 60.0;
        // Positive means west here: five hours west with 60 minutes of daylight saving is listed
        // as UTC-04:00. The longitude has the opposite sign, negative for west, and comes out as
        // 73°59'W.
        store.zone = 5.0;
        store.dst_code = 60;
        store.latitude = 40.75;
        store.longitude = -(73 + 59 / 60.0);
        SetText(store.place, "New York");
        SetText(store.country, "USA");
        ASSERT_TRUE(store.AppendRecord());
        ASSERT_TRUE(store.SaveQck(Path(name).c_str()));
    }

    // A Morinus chart file written by Python's pickle: a woman born in
    // Budapest on 29 February 1980 at 05:00, UTC+01:00.
    void WriteMorinus(const std::string &path) const
    {
        // Each value is a pickle of its own, one after another in the file, so the position in
        // this list gives a value its meaning and the order must not change. The listing turns
        // "Éva Kovács" into "Kovács, Éva" and splits "Budapest (Hungary)" into place and country.
        const std::string script =
            "import pickle, sys\n"
            "with open(sys.argv[1], 'wb') as f:\n"
            "    for v in ['Éva Kovács', False, 0, False, 1980, 2, 29, 5, 0, 0, 0, 0, True, 1, 0, False,\n"
            "              'Budapest (Hungary)', 19, 4, 0, True, 47, 30, 0, True, 100, '']:\n"
            "        pickle.dump(v, f, protocol=2)\n";
        ASSERT_EQ(RunPython(script, {path}, scratch.path()), "");
    }

    ChartListing List(const std::vector<std::string> &names) const
    {
        std::vector<std::string> paths;
        for (const std::string &name : names)
            paths.push_back(Path(name));
        std::vector<std::string> list;
        AddToFileList(list, paths);
        return ListCharts(list, {1250});
    }

    ScratchFolder scratch;
};

TEST_F(Listing, EveryKindOfInputGivesItsRowsAndEncoding)
{
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's pickle writes the Morinus fixtures";
    WriteAaf("a_people.aaf");
    WriteQck("b_people.qck");
    fs::copy_file(std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor", scratch.path() / "c_talmiron.hor");
    WriteMorinus(Path("d_morinus.hor"));
    fs::create_directories(scratch.path() / "e_folder");
    fs::copy_file(std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor", scratch.path() / "e_folder" / "b.hor");
    WriteMorinus(Path("e_folder/a.hor"));
    WriteWholeFile(scratch.path() / "e_folder" / "c.hor", "neither Talmiron nor Morinus");
    WriteWholeFile(scratch.path() / "f_broken.aaf", "this is no AAF database at all");
    WriteWholeFile(scratch.path() / "g_notes.txt", "#A93:x");
    fs::create_directories(scratch.path() / "h_empty");

    const ChartListing listing = List({"a_people.aaf", "b_people.qck", "c_talmiron.hor", "d_morinus.hor", "e_folder",
                                       "f_broken.aaf", "g_notes.txt", "h_empty", "i_missing.qck"});

    // The Talmiron file's values are those its reader's test gives.
    const std::string szeged = "Kovacs, Janos | F | 15.03.2004 Gregorian | 14:30:48 | UTC+01:00 | Szeged | Hungary | "
                               "46°15'N | 20°09'E |  | ";
    const std::string budapest =
        "Kovács, Éva | F | 29.02.1980 Gregorian | 05:00 | UTC+01:00 | Budapest | Hungary | 47°30'N | 19°04'E |  | ";
    EXPECT_EQ(AllRows(listing),
              (std::vector<std::string>{
                  "a_people.aaf #1 | Őri, Anna | F | 05.03.1971 Gregorian | 14:30 | UTC+01:00 | Szeged | Hungary | "
                  "46°15'N | 20°07'E |  | ",
                  "a_people.aaf #2 | Battle | E | 15.03.-44 Julian | 11:15:15 | local mean time | Rome | Italy | "
                  "41°54'N | 12°30'E |  | ",
                  // QCK keeps no sex: the store's default is not shown.
                  "b_people.qck #1 |  |  | 31.04.1990 Gregorian | 23:59 | UTC-04:00 | New York | USA | 40°45'N | "
                  "73°59'W | impossible date; empty name | ",
                  "c_talmiron.hor | " + szeged,
                  "d_morinus.hor | " + budapest,
                  "e_folder/a.hor | " + budapest,
                  "e_folder/b.hor | " + szeged,
              }));

    std::vector<std::string> inputs;
    for (const ListedInput &input : listing.inputs())
        inputs.push_back(EntryFileName(input.path) + ": " + input.encoding + ", " + std::to_string(input.row_count));
    EXPECT_EQ(inputs, (std::vector<std::string>{"a_people.aaf: code page 1250, 2", "b_people.qck: code page 1250, 1",
                                                "c_talmiron.hor: code page 1250, 1", "d_morinus.hor: Unicode, 1",
                                                "e_folder: code page 1250, Unicode, 2"}));

    // The reason of a missing file is the system's, after the words of its own.
    std::vector<std::string> passed_over;
    for (const Result &input : listing.passed_over())
        passed_over.push_back(EntryFileName(input.path()) + ": " + input.reason());
    ASSERT_EQ(passed_over.size(), 5u);
    passed_over.back().resize(passed_over.back().find(':', sizeof "i_missing.qck: ") + 1);
    EXPECT_EQ(passed_over,
              (std::vector<std::string>{"c.hor: not a Morinus chart file", "f_broken.aaf: not an AAF database",
                                        "g_notes.txt: unknown extension", "h_empty: no chart files",
                                        "i_missing.qck: not readable:"}));
}

// A folder lists its chart files, then each database directly inside it as
// an input of its own; a file reached again, on its own or through a link,
// is passed by in silence; a folder of databases alone is no folder without
// charts.
TEST_F(Listing, AFolderListsItsDatabasesAndEachFileOnce)
{
    fs::create_directories(scratch.path() / "k_folder" / "deeper");
    fs::copy_file(std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor", scratch.path() / "k_folder" / "a.hor");
    WriteAaf("k_folder/people.aaf");
    WriteQck("k_folder/people.qck");
    WriteQck("k_folder/deeper/unread.qck");
    fs::create_directories(scratch.path() / "m_databases");
    WriteQck("m_databases/more.qck");
    std::vector<std::string> names = {"k_folder", "k_folder/a.hor", "k_folder/people.qck", "m_databases"};
    std::error_code no_links;
    fs::create_symlink(scratch.path() / "k_folder" / "people.aaf", scratch.path() / "l_link.aaf", no_links);
    if (!no_links)
        names.push_back("l_link.aaf");

    const ChartListing listing = List(names);
    std::vector<std::string> inputs;
    for (const ListedInput &input : listing.inputs())
        inputs.push_back(EntryFileName(input.path) + ": " + std::to_string(input.row_count));
    EXPECT_EQ(inputs, (std::vector<std::string>{"k_folder: 1", "people.aaf: 2", "people.qck: 1", "more.qck: 1"}));
    EXPECT_EQ(Column(listing, ListingColumn::Input),
              (std::vector<std::string>{"k_folder/a.hor", "people.aaf #1", "people.aaf #2", "people.qck #1",
                                        "more.qck #1"}));
    EXPECT_TRUE(listing.passed_over().empty());
}

// An AAF record's further lines are its notes, shown on one line; a sex of
// "*" is none.
TEST_F(Listing, NotesOnOneLineAndSexAsWritten)
{
    WriteWholeFile(scratch.path() / "notes.aaf",
                   "#A93:Doe,Jane,*,15.03.1980g,12:30,Praha,CZ\r\n#B93:*,50N05,14E25,1he00,0\r\n"
                   "#ZNA:first visit\r\n#ZNB:\xE9 second\r\n\r\n");
    const ChartListing listing = List({"notes.aaf"});
    ASSERT_EQ(listing.row_count(), 1u);
    EXPECT_EQ(listing.Cell(0, ListingColumn::Sex), "");
    EXPECT_EQ(listing.Cell(0, ListingColumn::Notes), "#ZNA:first visit / #ZNB:é second");
}

// The rows a viewer measures: the first ones, and the last of each input,
// whose record number is its widest.
TEST_F(Listing, RowsToMeasureHoldTheLastRecordOfEachInput)
{
    std::string many;
    for (int chart = 0; chart < 250; ++chart)
        many += "#A93:Doe,Jane,F,15.03.1980g,12:30,Praha,CZ\r\n#B93:*,50N05,14E25,1he00,0\r\n\r\n";
    WriteWholeFile(scratch.path() / "a.aaf", many);
    WriteWholeFile(scratch.path() / "b.aaf", many);
    const ChartListing listing = List({"a.aaf", "b.aaf"});
    const std::vector<size_t> rows = listing.RowsToMeasure();
    ASSERT_EQ(rows.size(), 202u);
    EXPECT_EQ(rows[199], 199u);
    EXPECT_EQ(listing.Cell(rows[200], ListingColumn::Input), "a.aaf #250");
    EXPECT_EQ(listing.Cell(rows[201], ListingColumn::Input), "b.aaf #250");
}

TEST_F(Listing, StopSetBeforeTheStartReadsNothing)
{
    WriteAaf("people.aaf");
    const std::atomic<bool> stop{true};
    const ChartListing listing = ListCharts({Path("people.aaf")}, {1250}, &stop);
    EXPECT_EQ(listing.row_count(), 0u);
    EXPECT_TRUE(listing.passed_over().empty());
}

// Five charts whose names, dates and places tie in places.
class Sorting : public Listing {
protected:
    void SetUp() override
    {
        AAF store;
        const struct {
            const char *surname;
            int year;
            double latitude;
            const char *place;
        } charts[] = {
            {"Cecil", 1990, 10.0, "Pécs"}, {"Abel", 1980, -20.0, "Arad"}, {"Bela", 1990, 30.0, "Zalau"},
            {"Abel", 1970, 5.0, "Arad"},   {"Dora", 1980, 0.0, "Eger"},
        };
        for (const auto &chart : charts) {
            // Resets the chart to the same sample before the five fields that matter are changed,
            // so day and month are equal and two charts of one year tie on their date: 1 and 3 in
            // 1990, 2 and 5 in 1980.
            SetSampleAnna(store);
            SetText(store.surname, chart.surname);
            store.year = chart.year;
            store.latitude = chart.latitude;
            SetText(store.place, chart.place);
            ASSERT_TRUE(store.AppendRecord());
        }
        ASSERT_TRUE(store.SaveAaf(Path("five.aaf").c_str()));
        listing = List({"five.aaf"});
        ASSERT_EQ(listing.row_count(), 5u);
    }

    // The Input cell names the record by its place in the file, so it identifies a chart even
    // where names and places are the same.
    std::vector<std::string> Records() const { return Column(listing, ListingColumn::Input); }

    ChartListing listing;
};

struct SortCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    std::vector<std::pair<ListingColumn, bool>> sorts;   // in turn; true is descending
    std::vector<std::string> records;                     // "five.aaf #N" by N
};

// Each case gets a fresh fixture, whose SetUp lists the file again, so its sorts start from the
// read order and not from the result of another case.
class SortingBy : public Sorting, public testing::WithParamInterface<SortCase> {};

TEST_P(SortingBy, OrdersRowsKeepingTiesInTheirOrder)
{
    // The sorts build on each other: the last one leads, and the earlier ones decide between rows
    // it finds equal.
    for (const auto &[column, descending] : GetParam().sorts)
        listing.Sort(column, descending);
    std::vector<std::string> expected;
    for (const std::string &record : GetParam().records)
        expected.push_back("five.aaf #" + record);
    EXPECT_EQ(Records(), expected);
}

// Descending order doesn't reverse ties: both Abels stay 2 before 4. In DateThenName the date
// gives 4, 2, 5, 1, 3, and the name then moves Dora to the end and keeps the older Abel first: 4,
// 2, 3, 1, 5. Latitudes go by value, -20, 0, 5, 10, 30; compared as text, the southern 20 would
// land after 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingBy,
    testing::Values(
        SortCase{"NameAscendingTiesInReadOrder", {{ListingColumn::Name, false}}, {"2", "4", "3", "1", "5"}},
        SortCase{"NameDescendingTiesInReadOrder", {{ListingColumn::Name, true}}, {"5", "1", "3", "2", "4"}},
        SortCase{"DateThenName", {{ListingColumn::Date, false}, {ListingColumn::Name, false}},
                 {"4", "2", "3", "1", "5"}},
        SortCase{"LatitudeAsNumbers", {{ListingColumn::Latitude, false}}, {"2", "5", "4", "1", "3"}},
        SortCase{"PlaceByLetters", {{ListingColumn::Place, false}}, {"2", "4", "5", "1", "3"}},
        SortCase{"BackToReadOrder", {{ListingColumn::Name, true}, {ListingColumn::Input, false}},
                 {"1", "2", "3", "4", "5"}},
        SortCase{"RecordsAsNumbersDescending", {{ListingColumn::Input, true}}, {"5", "4", "3", "2", "1"}}),
    [](const testing::TestParamInfo<SortCase> &parameter) { return parameter.param.name; });

}  // namespace
