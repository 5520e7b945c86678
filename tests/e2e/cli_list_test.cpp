// kelmora-convert --list: the charts of its inputs as aligned text or, with
// --csv, as CSV that Python's csv module reads back; nothing written; the
// inputs passed over named on standard error; the exit status of a run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "aaf.h"
#include "chart_examples.h"
#include "files.h"
#include "engine.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class CliList : public testing::Test {
protected:
    // Two charts: Anna Sample, and one whose name holds a quote, whose place
    // is "Győr" in code page 1250 and whose date is not one.
    std::string WritePeople() const
    {
        AAF store;
        SetSampleAnna(store);
        EXPECT_TRUE(store.AppendRecord());
        SetSampleAnna(store);
        SetText(store.surname, "O\"Neil");
        SetText(store.forename, "Tom");
        SetText(store.place, "Gy\xF5r");
        store.day = 30;
        store.month = 2;
        EXPECT_TRUE(store.AppendRecord());
        const std::string path = files::TextOfPath(scratch.path() / "people.aaf");
        EXPECT_TRUE(store.SaveAaf(path.c_str()));
        return path;
    }

    ProgramOutcome List(const std::vector<std::string> &arguments) const
    {
        std::vector<std::string> argv = {KELMORA_CONVERT};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunProgram(argv, scratch.path());
    }

    ScratchFolder scratch;
};

// The characters before `needle` in `line`, as a terminal gives each a column.
size_t ColumnOf(const std::string &line, const std::string &needle)
{
    const std::string before = line.substr(0, line.find(needle));
    size_t characters = 0;
    for (const char c : before)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
}

TEST_F(CliList, TextAlignsTheColumnsUnderTheirTitlesAndWritesNothing)
{
    const std::string people = WritePeople();
    const ProgramOutcome outcome = List({"--list", people});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // The input, and what the test caught of the program's output.
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"people.aaf", "stderr.txt", "stdout.txt"}));

    const std::vector<std::string> lines = Split(outcome.out, "\n");
    ASSERT_EQ(lines.size(), 5u) << outcome.out;   // titles, the input, two charts, the end
    EXPECT_EQ(lines[1], ListEntryForm(people) + ": code page 1250, 2 charts");
    EXPECT_EQ(lines[2].rfind("people.aaf #1  Sample, Anna  ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("people.aaf #2  O\"Neil, Tom   30.02.1971 Gregorian  ", 0), 0u) << lines[3];
    EXPECT_TRUE(lines[3].ends_with("impossible date")) << lines[3];
    EXPECT_EQ(lines[4], "");
    for (const auto &[title, first, second] : {std::tuple{"Date", "05.03.1971", "30.02.1971"},
                                               std::tuple{"Place", "Szeged", "Győr"},
                                               std::tuple{"Latitude", "46°15'N", "46°15'N"},
                                               std::tuple{"Checks", "", "impossible date"}}) {
        if (*first != '\0') {
            EXPECT_EQ(ColumnOf(lines[2], first), ColumnOf(lines[0], title)) << title;
        }
        EXPECT_EQ(ColumnOf(lines[3], second), ColumnOf(lines[0], title)) << title;
    }
}

TEST_F(CliList, CsvReadsBackWithPythonsCsvModule)
{
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; its csv module judges the output";
    const ProgramOutcome outcome = List({"--list", "--csv", WritePeople()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
#ifndef _WIN32
    // On Windows the test's own reading of the output drops the CRs.
    EXPECT_EQ(Split(outcome.out, "\r\n").size(), 4u) << "lines end in CR LF";
#endif
    WriteWholeFile(scratch.path() / "listing.csv", outcome.out);
    const std::string rows = RunPython(
        "import csv, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    for row in csv.reader(f, strict=True):\n"
        "        print('|'.join(row))\n",
        {files::TextOfPath(scratch.path() / "listing.csv")}, scratch.path());
    EXPECT_EQ(rows,
              "Input|Name|Date|Clock time|Zone|Place|Country|Latitude|Longitude|Checks|Encoding\n"
              "people.aaf #1|Sample, Anna|05.03.1971 Gregorian|14:30|UTC+01:00|Szeged|Hungary|46°15'N|20°07'E||"
              "code page 1250\n"
              "people.aaf #2|O\"Neil, Tom|30.02.1971 Gregorian|14:30|UTC+01:00|Győr|Hungary|46°15'N|20°07'E|"
              "impossible date|code page 1250\n");
}

TEST_F(CliList, InputPassedOverIsNamedAndExitsWithOne)
{
    const std::string people = WritePeople();
    const std::string broken = files::TextOfPath(scratch.path() / "broken.qck");
    WriteWholeFile(broken, "too short");
    const std::string notes = files::TextOfPath(scratch.path() / "notes.txt");
    WriteWholeFile(notes, "text");
    for (const char *format : {"--list", "--csv"}) {
        std::vector<std::string> arguments = {"--list", people, broken, notes};
        if (std::string(format) == "--csv")
            arguments.insert(arguments.begin() + 1, "--csv");
        const ProgramOutcome outcome = List(arguments);
        EXPECT_EQ(outcome.status, 1) << format;
        EXPECT_EQ(outcome.err, "Passed over " + ListEntryForm(broken) + ": not a QCK database\n" + "Passed over " +
                                   ListEntryForm(notes) + ": unknown extension\n")
            << format;
        EXPECT_NE(outcome.out.find("people.aaf #2"), std::string::npos) << format;
    }
}

// With --check-zones the checks column holds each chart's zone verdict.
TEST_F(CliList, ZoneVerdictsJoinTheChecks)
{
    const std::string path = (scratch.path() / "zones.aaf").string();
    WriteWholeFile(path,
                   "#A93:Kovacs,Eva,F,10.07.1985g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,0\r\n\r\n"
                   "#A93:Nagy,Anna,F,10.07.1985g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,1\r\n\r\n"
                   "#A93:Toth,Imre,M,10.07.1850g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,0\r\n\r\n"
                   "#A93:Miller,Ann,F,01.07.1950g,12:00,Albany,USA\r\n#B93:*,42N39,73W45,5hw00,0\r\n\r\n"
                   "#A93:Rao,Vijay,M,10.05.1980g,12:00,Nagpur,India\r\n#B93:*,21N09,79E05,0hw00,0\r\n");
    const ProgramOutcome checked = List({"--list", "--csv", "--check-zones", path});
    EXPECT_EQ(checked.status, 0) << checked.err;
    const auto line_of = [&](const std::string &name) {
        const size_t start = checked.out.find(name);
        return start == std::string::npos ? std::string()
                                          : checked.out.substr(start, checked.out.find('\n', start) - start);
    };
    EXPECT_NE(line_of("Kovacs, Eva").find(",zone not used at the place,"), std::string::npos) << checked.out;
    EXPECT_NE(line_of("Nagy, Anna").find(",,code page"), std::string::npos) << checked.out;
    EXPECT_NE(line_of("Toth, Imre").find(",zone not checked,"), std::string::npos) << checked.out;
    EXPECT_NE(line_of("Miller, Ann").find(",differs from the zone's main city,"), std::string::npos) << checked.out;
    EXPECT_NE(line_of("Rao, Vijay").find("stated in universal time?"), std::string::npos) << checked.out;

    const ProgramOutcome plain = List({"--list", "--csv", path});
    EXPECT_EQ(plain.out.find("zone not"), std::string::npos) << plain.out;
}

TEST_F(CliList, UsageErrors)
{
    const std::string people = WritePeople();
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"--csv", people}, {"--list", "--to", "qck", people}, {"--list"},
          {"--list", "--fix-zones", people}, {"--list", "--keep-existing", people}}) {
        const ProgramOutcome outcome = List(arguments);
        EXPECT_EQ(outcome.status, 2) << testing::PrintToString(arguments);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("kelmora-convert --list [--csv]"), std::string::npos) << "the usage";
    }
}

}  // namespace
