// kelmora-convert end to end: the real program on the run fixtures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files.h"
#include "engine.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The path separator as a string, so that it can be joined into the expected messages on each
// platform.
const std::string kSeparator(1, files::kPathSeparator);

// An input as the program names it: as its list holds it.
std::string Listed(const std::string &path)
{
    return ListEntryForm(path);
}

std::string Data(const std::string &name)
{
    return std::string(KELMORA_TEST_DATA) + "/" + name;
}

// Moves on by one character after each find, so overlapping matches would count too. The pieces
// searched for here, "#A93:" and "\r\n", cannot overlap themselves.
size_t Occurrences(const std::string &text, const std::string &piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

using Outcome = ProgramOutcome;

// Gives each test its own scratch folder with an empty "out" in it. The folder is made beforehand
// because OutputNames iterates over it and would throw if it were missing, even where a test
// expects no output.
class ConvertCommand : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(scratch.path() / "out");
        folder = scratch.path();
        output = (folder / "out").string();
    }

    Outcome Convert(const std::vector<std::string> &arguments) const
    {
        std::vector<std::string> argv = {KELMORA_CONVERT};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunProgram(argv, folder);
    }

    // The names in the output folder, the clock's unit number replaced by "N".
    std::vector<std::string> OutputNames() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(output)) {
            std::string name = entry.path().filename().string();
            for (const char *prefix : {"talmiron", "alldata"}) {
                // A match at position 0 means the name starts with the prefix. "alldata1234.csv"
                // becomes "alldataN.csv"; a folder name such as "talmiron57" has nothing after the
                // digits and becomes "talmironN".
                if (name.rfind(prefix, 0) == 0) {
                    const size_t digits_end = name.find_first_not_of("0123456789", std::string(prefix).size());
                    name = prefix + std::string("N") + name.substr(digits_end == std::string::npos ? name.size() : digits_end);
                }
            }
            names.push_back(name);
        }
        // A directory is read in no particular order, so sorting is what lets tests compare with a
        // fixed list. Expected lists must be written in sorted order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Finds an output whose clock number the test cannot know. The first match is returned, so a
    // prefix should fit one entry; with no match the path is empty.
    fs::path OutputNamed(const std::string &prefix) const
    {
        for (const fs::directory_entry &entry : fs::directory_iterator(output)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                return entry.path();
        }
        return fs::path();
    }

    ScratchFolder scratch;
    fs::path folder;
    std::string output;
};

// Charts in an output, counted the way its format holds them.
size_t ChartsIn(const fs::path &path, const std::string &target)
{
    // This target writes a folder with one file per chart, so the directory entries are counted.
    if (target == "hor")
        return static_cast<size_t>(std::distance(fs::directory_iterator(path), fs::directory_iterator()));
    const std::string content = ReadWholeFile(path);
    if (target == "aaf")
        return Occurrences(content, "#A93:");
    // Records are 103 bytes long with nothing between them: six charts make 618 bytes. The
    // division drops a remainder, so an incomplete last record would not show in the count.
    if (target == "qck")
        return content.size() / 103;
    // The num and csv outputs hold one line per chart.
    return Occurrences(content, "\r\n");
}

// Two databases with 2 and 1 charts, three good Talmiron files with one chart each, and one bad
// file: six charts in all.
const std::vector<std::string> kTalmironAndAafInputs = {
    Data("run_partners.aaf"), Data("run_talmiron_c.hor"), Data("run_talmiron_bad.hor"),
    Data("run_clients.aaf"), Data("run_talmiron_a.hor"), Data("run_talmiron_b.hor")};

// Ten runs, five targets in two modes, over the same inputs. They check the exit status, the
// messages, the output names and the chart counts.
TEST_F(ConvertCommand, EveryTargetInBothModes)
{
    for (const std::string target : {"aaf", "qck", "num", "csv", "hor"}) {
        SCOPED_TRACE(target);
        const std::string extension = target == "hor" ? "" : "." + target;
        for (const bool all_in_one : {false, true}) {
            // Clears what the run before left, since OutputNames is compared with the whole
            // content of the folder.
            fs::remove_all(output);
            fs::create_directories(output);
            std::vector<std::string> arguments = {"--to", target, "--output-dir", output};
            if (all_in_one)
                arguments.push_back("--all-in-one");
            arguments.insert(arguments.end(), kTalmironAndAafInputs.begin(), kTalmironAndAafInputs.end());
            const Outcome outcome = Convert(arguments);

            // The bad Talmiron file is passed over, so the run is no success
            // and ends with what was written; there is no progress line off
            // a terminal. The findings' counts lie between.
            EXPECT_EQ(outcome.status, 1);
            // Without --all-in-one the Talmiron files share one output and each database gets its
            // own: 1 + 2 = 3.
            const std::string units = all_in_one ? "1 output" : "3 outputs";
            EXPECT_EQ(FirstLine(outcome.err),
                      "Passed over " + Listed(Data("run_talmiron_bad.hor")) + ": not a Morinus chart file");
            EXPECT_TRUE(outcome.err.ends_with("\nWrote 6 charts into " + units + ".\n")) << outcome.err;
            EXPECT_EQ(outcome.out.find("Successful conversion!"), std::string::npos);
            if (all_in_one) {
                EXPECT_EQ(OutputNames(), std::vector<std::string>{"alldataN" + extension});
                EXPECT_EQ(ChartsIn(OutputNamed("alldata"), target), 6u);
                // The name before the extension holds the clock's number, so just the end of the
                // line is looked for.
                EXPECT_NE(outcome.out.find(extension + ": 6 charts\n"), std::string::npos);
            } else {
                // The extra parentheses keep the macro from splitting its arguments at the commas
                // inside the braces.
                EXPECT_EQ(OutputNames(), (std::vector<std::string>{"run_clients" + extension,
                                                                   "run_partners" + extension, "talmironN" + extension}));
                EXPECT_EQ(ChartsIn(OutputNamed("talmiron"), target), 3u);
                EXPECT_EQ(ChartsIn(fs::path(output) / ("run_clients" + extension), target), 2u);
                EXPECT_EQ(ChartsIn(fs::path(output) / ("run_partners" + extension), target), 1u);
                EXPECT_NE(outcome.out.find("Wrote " + output + kSeparator + "run_clients" + extension + ": 2 charts\n"),
                          std::string::npos);
            }
        }
    }
}

// Names no --to, so it also fixes AAF as the default target.
TEST_F(ConvertCommand, AafOutputHoldsTheChartsByteForByte)
{
    std::vector<std::string> arguments = {"--output-dir", output};
    arguments.insert(arguments.end(), kTalmironAndAafInputs.begin(), kTalmironAndAafInputs.end());
    // 1: the bad Talmiron file is passed over.
    ASSERT_EQ(Convert(arguments).status, 1);
    const std::string talmiron = ReadWholeFile(OutputNamed("talmiron"));
    EXPECT_EQ(talmiron, ReadWholeFile(Data("run_talmiron_expected.aaf")));
    // A database that is already AAF comes out with the same bytes.
    EXPECT_EQ(ReadWholeFile(fs::path(output) / "run_clients.aaf"), ReadWholeFile(Data("run_clients.aaf")));

    // All in one: the Talmiron charts first, then each database in list order.
    fs::remove(OutputNamed("talmiron"));
    arguments.push_back("--all-in-one");
    ASSERT_EQ(Convert(arguments).status, 1);
    // An extra line end separates the parts, with none after the last. The clients come before the
    // partners although the arguments name them the other way round: the program's list has its
    // own order.
    EXPECT_EQ(ReadWholeFile(OutputNamed("alldata")), talmiron + "\r\n" + ReadWholeFile(Data("run_clients.aaf")) + "\r\n" +
                                                     ReadWholeFile(Data("run_partners.aaf")));
}

TEST_F(ConvertCommand, NoNoteOfAnAafChartReachesTheChartsOfAQckFile)
{
    // The last AAF chart carries a note; the QCK file follows it in the list.
    const Outcome outcome =
        Convert({"--all-in-one", "--output-dir", output, Data("run_people.qck"), Data("run_clients.aaf")});
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(ReadWholeFile(OutputNamed("alldata")),
              ReadWholeFile(Data("run_clients.aaf")) + "\r\n" + ReadWholeFile(Data("run_people_expected.aaf")));
}

TEST_F(ConvertCommand, OutputTakesTheNameUpToItsLastDot)
{
    // A second run replaces the output of the first.
    for (int run = 0; run < 2; ++run) {
        // The name is cut at its last dot: "run_my.file.aaf" gives "run_my.file.csv", not
        // "run_my.csv". The second round expects the same single name, so an output that is not
        // also an input gets no "_2".
        const Outcome outcome = Convert({"--to", "csv", "--output-dir", output, Data("run_my.file.aaf")});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(OutputNames(), std::vector<std::string>{"run_my.file.csv"});
    }
}

// Four inputs fail for four different reasons, and each reason has its own message.
TEST_F(ConvertCommand, OnlyUnreadableInputsWriteNothingAndFail)
{
    // A folder is read for its chart files, whatever its name.
    const std::string folder_input = (folder / "a_folder.aaf").string();
    // The folder stays empty, so it is reported as having no chart files instead of as a bad AAF
    // database.
    fs::create_directories(folder_input);
    const Outcome outcome = Convert({"--output-dir", output, Data("run_missing.aaf"), Data("run_not_a_database.aaf"),
                                     Data("run_missing.txt"), folder_input});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(OutputNames().empty());
    EXPECT_EQ(outcome.out, "");
    // The lines come in list order, which depends on where the fixtures lie.
    for (const std::string &line : {"Passed over " + Listed(folder_input) + ": no chart files\n",
                                    "Passed over " + Listed(Data("run_missing.aaf")) + ": not readable: No such file or directory\n",
                                    "Passed over " + Listed(Data("run_missing.txt")) + ": unknown extension\n",
                                    "Passed over " + Listed(Data("run_not_a_database.aaf")) + ": not an AAF database\n"})
        EXPECT_NE(outcome.err.find(line), std::string::npos) << line << outcome.err;
    const std::string ending = "\nNo chart was found in the listed files.\n";
    // Guards the substr below: with a shorter text the subtraction would wrap round to a huge
    // position and substr would throw.
    ASSERT_GE(outcome.err.size(), ending.size());
    EXPECT_EQ(outcome.err.substr(outcome.err.size() - ending.size()), ending);
}

TEST_F(ConvertCommand, AnInputPassedOverFailsTheRunButTheOthersAreWritten)
{
    // Both streams are compared whole, so an extra line in either fails the test. What was written
    // goes to the standard output, what was passed over and the summary to the error stream. The
    // counts of one also check the singular forms.
    const Outcome outcome = Convert({"--output-dir", output, Data("run_partners.aaf"), Data("run_missing.aaf")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "Wrote " + output + kSeparator + "run_partners.aaf: 1 chart\n");
    EXPECT_EQ(outcome.err, "Passed over " + Listed(Data("run_missing.aaf")) +
                               ": not readable: No such file or directory\nWrote 1 chart into 1 output.\n");
    EXPECT_EQ(OutputNames(), std::vector<std::string>{"run_partners.aaf"});
}

// A folder's chart files, then the AAF and QCK databases directly inside
// it, each as if listed after the folder: with separate files each its own
// output, beside the folder's. Sub-folders stay unread, and a folder of
// nothing but databases has charts. The window gives the same: it runs the
// same engine. The listed folder's name is in lower case, as Windows lists
// it, so that its output has the same name everywhere.
TEST_F(ConvertCommand, AFolderGivesItsDatabasesAsIfListedAfterIt)
{
    const fs::path charts = folder / "charts";
    fs::create_directories(charts / "deeper");
    fs::copy_file(Data("run_talmiron_a.hor"), charts / "kovacs.hor");
    fs::copy_file(Data("run_clients.aaf"), charts / "klienci.aaf");
    fs::copy_file(Data("run_people.qck"), charts / "UGYFELEK.QCK");
    fs::copy_file(Data("run_partners.aaf"), charts / "deeper" / "partners.aaf");
    WriteWholeFile(charts / "notes.txt", "#A93:not a database");
    const fs::path databases = folder / "only databases";
    fs::create_directories(databases);
    fs::copy_file(Data("run_partners.aaf"), databases / "partners.aaf");
    for (const std::string target : {"aaf", "qck", "num", "csv", "hor"}) {
        SCOPED_TRACE(target);
        const std::string extension = target == "hor" ? "" : "." + target;
        for (const bool all_in_one : {false, true}) {
            fs::remove_all(output);
            fs::create_directories(output);
            std::vector<std::string> arguments = {"--to", target, "--output-dir", output, charts.string(),
                                                  databases.string()};
            if (all_in_one)
                arguments.push_back("--all-in-one");
            const Outcome outcome = Convert(arguments);
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            EXPECT_NE(outcome.out.find("Successful conversion!"), std::string::npos) << outcome.out;
            if (all_in_one) {
                EXPECT_EQ(OutputNames(), std::vector<std::string>{"alldataN" + extension});
                EXPECT_EQ(ChartsIn(OutputNamed("alldata"), target), 6u);
                continue;
            }
            EXPECT_EQ(OutputNames(), (std::vector<std::string>{"UGYFELEK" + extension, "charts" + extension,
                                                               "klienci" + extension, "partners" + extension}));
            EXPECT_EQ(ChartsIn(fs::path(output) / ("charts" + extension), target), 1u);
            EXPECT_EQ(ChartsIn(fs::path(output) / ("klienci" + extension), target), 2u);
            EXPECT_EQ(ChartsIn(fs::path(output) / ("UGYFELEK" + extension), target), 2u);
            EXPECT_EQ(ChartsIn(fs::path(output) / ("partners" + extension), target), 1u);
        }
    }
    // All in one: the folder's chart file, then its databases in name order.
    fs::remove_all(output);
    fs::create_directories(output);
    ASSERT_EQ(Convert({"--all-in-one", "--output-dir", output, charts.string()}).status, 0);
    const std::string written = ReadWholeFile(OutputNamed("alldata"));
    const size_t kovacs = written.find("#A93:Kov");
    const size_t klienci = written.find(ReadWholeFile(Data("run_clients.aaf")));
    const size_t people = written.find(ReadWholeFile(Data("run_people_expected.aaf")));
    EXPECT_LT(kovacs, klienci);
    EXPECT_LT(klienci, people);
    EXPECT_NE(people, std::string::npos);

    // No output replaces a database of a listed folder, not even one
    // converted before the run comes to that folder.
    fs::copy_file(Data("run_clients.aaf"), folder / "klienci.aaf");
    ASSERT_EQ(Convert({"--output-dir", charts.string(), (folder / "klienci.aaf").string(), charts.string()}).status, 0);
    EXPECT_EQ(ReadWholeFile(charts / "klienci.aaf"), ReadWholeFile(Data("run_clients.aaf")));
    EXPECT_TRUE(fs::exists(charts / "klienci_2.aaf"));
    EXPECT_TRUE(fs::exists(charts / "klienci_3.aaf"));
}

// A file listed on its own and inside a listed folder, or reached through a
// link, is read once, at its first place in the run's order (chart files
// before the databases and folders), and nothing is said of the repeat.
TEST_F(ConvertCommand, EachInputIsReadOnceAtItsFirstPlace)
{
    const fs::path charts = folder / "charts";
    fs::create_directories(charts);
    fs::copy_file(Data("run_talmiron_a.hor"), charts / "kovacs.hor");
    fs::copy_file(Data("run_talmiron_b.hor"), charts / "nowak.hor");
    fs::copy_file(Data("run_clients.aaf"), charts / "klienci.aaf");
    std::vector<std::string> inputs = {charts.string(), (charts / "kovacs.hor").string(),
                                       (charts / "klienci.aaf").string()};
    // Links where the system lets a test make them.
    std::error_code no_links;
    fs::create_symlink(charts / "kovacs.hor", folder / "link_to_kovacs.hor", no_links);
    if (!no_links)
        fs::create_symlink(charts / "klienci.aaf", folder / "link_to_klienci.aaf", no_links);
    if (!no_links)
        fs::create_directory_symlink(charts, folder / "link_to_charts", no_links);
    if (!no_links) {
        for (const char *link : {"link_to_kovacs.hor", "link_to_klienci.aaf", "link_to_charts"})
            inputs.push_back((folder / link).string());
    }
    for (const std::string target : {"aaf", "qck", "num", "csv", "hor"}) {
        const std::string extension = target == "hor" ? "" : "." + target;
        for (const bool all_in_one : {false, true}) {
            SCOPED_TRACE(target + (all_in_one ? ", all in one" : ", separate files"));
            fs::remove_all(output);
            fs::create_directories(output);
            std::vector<std::string> arguments = {"--to", target, "--output-dir", output};
            if (all_in_one)
                arguments.push_back("--all-in-one");
            arguments.insert(arguments.end(), inputs.begin(), inputs.end());
            const Outcome outcome = Convert(arguments);
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            EXPECT_EQ(outcome.err.find("Passed over"), std::string::npos) << outcome.err;
            if (all_in_one) {
                EXPECT_EQ(OutputNames(), std::vector<std::string>{"alldataN" + extension});
                EXPECT_EQ(ChartsIn(OutputNamed("alldata"), target), 4u);
                if (target == "csv") {
                    EXPECT_EQ(Occurrences(ReadWholeFile(OutputNamed("alldata")), "Kov\xE1" "cs,"), 1u);
                }
                continue;
            }
            // Kovács is read as a chart file of the list, Nowak in the folder.
            EXPECT_EQ(OutputNames(), (std::vector<std::string>{"charts" + extension, "klienci" + extension,
                                                               "talmironN" + extension}));
            EXPECT_EQ(ChartsIn(OutputNamed("talmiron"), target), 1u);
            EXPECT_EQ(ChartsIn(fs::path(output) / ("charts" + extension), target), 1u);
            EXPECT_EQ(ChartsIn(fs::path(output) / ("klienci" + extension), target), 2u);
        }
    }
}

// Any text file may be named ".qck": one without a line that names a month
// where a chart's line does is no QCK database, and one with such a line
// is read whole, as before.
TEST_F(ConvertCommand, ATextFileNamedQckIsNoDatabaseWithoutAMonthInItsColumns)
{
    WriteWholeFile(folder / "shopping.qck", "Hello world, this is my shopping list\r\nmilk, bread, 2 kg of apples\r\n");
    WriteWholeFile(folder / "mixed.qck", "a line of the program that wrote it\r\n" + ReadWholeFile(Data("run_people.qck")));
    const Outcome outcome =
        Convert({"--to", "csv", "--output-dir", output, (folder / "shopping.qck").string(), (folder / "mixed.qck").string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(FirstLine(outcome.err), "Passed over " + Listed((folder / "shopping.qck").string()) +
                                          ": not a QCK database");
    // The program's own line is read as a chart, with its doubtful date.
    EXPECT_TRUE(outcome.err.ends_with("\nWrote 3 charts into 1 output.\n")) << outcome.err;
    EXPECT_EQ(OutputNames(), std::vector<std::string>{"mixed.csv"});
}

// Both inputs would be named "run_clients". The one with 2 charts keeps the plain name and the one
// with 1 chart gets "_2", although the arguments give them in the opposite order.
TEST_F(ConvertCommand, SameNameFromTwoFoldersKeepsBothUnits)
{
    for (const std::string target : {"aaf", "hor"}) {
        fs::remove_all(output);
        fs::create_directories(output);
        const Outcome outcome = Convert(
            {"--to", target, "--output-dir", output, Data("run_other/run_clients.aaf"), Data("run_clients.aaf")});
        EXPECT_EQ(outcome.status, 0);
        const std::string extension = target == "hor" ? "" : ".aaf";
        EXPECT_EQ(ChartsIn(fs::path(output) / ("run_clients" + extension), target), 2u);
        EXPECT_EQ(ChartsIn(fs::path(output) / ("run_clients_2" + extension), target), 1u);
    }
}

// Both "run_partners.aaf" and "run_partners_2.aaf" are inputs lying in the output folder, so the
// converted file has to move on to "_3".
TEST_F(ConvertCommand, InputInTheOutputFolderIsNeverReplaced)
{
    // Blank lines at the end: its converted form differs from the file itself.
    const std::string original = ReadWholeFile(Data("run_partners.aaf")) + "\r\n\r\n";
    const fs::path input = fs::path(output) / "run_partners.aaf";
    // Binary mode keeps the line ends as they are on Windows. The unnamed streams close at the end
    // of their statements, so both files are complete before the program starts.
    std::ofstream(input, std::ios::binary) << original;
    std::ofstream(fs::path(output) / "run_partners_2.aaf", std::ios::binary) << "an earlier file";

    const Outcome outcome = Convert({"--output-dir", output, input.string(), (fs::path(output) / "run_partners_2.aaf").string()});
    // 1: the earlier file is no AAF database and is passed over.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(ReadWholeFile(input), original);
    EXPECT_EQ(ReadWholeFile(fs::path(output) / "run_partners_2.aaf"), "an earlier file");
    // Equal to the fixture without the added blank lines, which shows that the charts were
    // converted and not copied.
    EXPECT_EQ(ReadWholeFile(fs::path(output) / "run_partners_3.aaf"), ReadWholeFile(Data("run_partners.aaf")));
}

TEST_F(ConvertCommand, OutputThatCannotBeWrittenIsNamedAndFailsTheRun)
{
    fs::create_directories(fs::path(output) / "run_partners.aaf");
    const Outcome outcome = Convert({"--output-dir", output, Data("run_partners.aaf"), Data("run_clients.aaf")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Could not write " + output + kSeparator +
                               "run_partners.aaf: Is a directory\nWrote 2 charts into 1 output.\n");
    EXPECT_EQ(outcome.out, "Wrote " + output + kSeparator + "run_clients.aaf: 2 charts\n");
    EXPECT_TRUE(fs::exists(fs::path(output) / "run_clients.aaf"));

}

// A Morinus folder of an earlier run is replaced as a whole, never written
// into: what stood in it, where a chart file goes too, is gone, and the list
// says "Replaced". With --keep-existing it stays, the new folder beside it.
TEST_F(ConvertCommand, EarlierMorinusFolderIsReplacedWholeOrKept)
{
    const fs::path earlier = fs::path(output) / "run_partners";
    const auto make_earlier = [&] {
        fs::remove_all(earlier);
        fs::create_directories(earlier / "Kiss Anna.hor");
        WriteWholeFile(earlier / "Of An Earlier Run.hor", "kept?");
    };
    make_earlier();
    const Outcome replaced = Convert({"--to", "hor", "--output-dir", output, Data("run_partners.aaf")});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(FirstLine(replaced.out), "Replaced " + output + kSeparator + "run_partners: 1 chart");
    EXPECT_TRUE(fs::is_regular_file(earlier / "Kiss Anna.hor"));
    EXPECT_FALSE(fs::exists(earlier / "Of An Earlier Run.hor"));

    make_earlier();
    const Outcome kept = Convert({"--to", "hor", "--keep-existing", "--output-dir", output, Data("run_partners.aaf")});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(FirstLine(kept.out), "Wrote " + output + kSeparator + "run_partners_2: 1 chart");
    EXPECT_TRUE(fs::is_directory(earlier / "Kiss Anna.hor"));
    EXPECT_EQ(ReadWholeFile(earlier / "Of An Earlier Run.hor"), "kept?");
    EXPECT_TRUE(fs::is_regular_file(fs::path(earlier.string() + "_2") / "Kiss Anna.hor"));
}

// An earlier file of an output's name is replaced, and said to be; with
// --keep-existing the new one gets "_2".
TEST_F(ConvertCommand, EarlierFileIsReplacedOrKeptBeside)
{
    const fs::path earlier = fs::path(output) / "run_partners.aaf";
    WriteWholeFile(earlier, "edited by hand");
    const Outcome kept = Convert({"--keep-existing", "--output-dir", output, Data("run_partners.aaf")});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(kept.out, "Wrote " + output + kSeparator + "run_partners_2.aaf: 1 chart\nSuccessful conversion!\n");
    EXPECT_EQ(ReadWholeFile(earlier), "edited by hand");

    const Outcome replaced = Convert({"--output-dir", output, Data("run_partners.aaf")});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(replaced.out, "Replaced " + output + kSeparator + "run_partners.aaf: 1 chart\nSuccessful conversion!\n");
    EXPECT_EQ(ReadWholeFile(earlier), ReadWholeFile(Data("run_partners.aaf")));
}

// Names outside any ANSI code page are read, and the outputs named after
// them made in the letters of their inputs, on every platform.
TEST_F(ConvertCommand, NamesOutsideTheAnsiCodePage)
{
    const std::vector<std::pair<std::u8string, std::u8string>> names = {
        {u8"Łódź klientów.aaf", u8"Łódź klientów.csv"},
        {u8"Ödön – 2023.qck", u8"Ödön – 2023.csv"},
        {u8"Клиенты.qck", u8"Клиенты.csv"},
    };
    std::vector<std::string> arguments = {"--to", "csv", "--output-dir", output};
    for (const auto &[input, converted] : names) {
        const fs::path path = folder / input;
        const std::string fixture = path.extension() == ".aaf" ? "run_clients.aaf" : "run_people.qck";
        WriteWholeFile(path, ReadWholeFile(Data(fixture)));
        arguments.push_back(files::TextOfPath(path));
    }

    const Outcome outcome = Convert(arguments);

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    for (const auto &[input, converted] : names) {
        const std::string written = files::TextOfPath(fs::path(output) / converted);
        EXPECT_NE(outcome.out.find("Wrote " + written + ": "), std::string::npos) << written << '\n' << outcome.out;
        EXPECT_FALSE(ReadWholeFile(fs::path(output) / converted).empty()) << written;
    }
}

// A missing output folder is made with its parents; one that cannot be made
// ends the run before anything is read or written.
TEST_F(ConvertCommand, OutputFolderIsMadeWhenMissing)
{
    // Two levels are missing, so making just the last folder would not be enough.
    const fs::path made = folder / "made" / "deeper";
    const Outcome outcome = Convert({"--to", "csv", "--output-dir", made.string(), Data("run_partners.aaf")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(ReadWholeFile(made / "run_partners.csv").empty());

    // A plain file in place of the parent folder makes it impossible to create anything below it.
    WriteWholeFile(folder / "a_file", "not a folder");
    const std::string impossible = (folder / "a_file" / "out").string();
    const Outcome refused = Convert({"--to", "csv", "--output-dir", impossible, Data("run_partners.aaf")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    const std::string expected = "Cannot create the output folder " + impossible + ": ";
    EXPECT_EQ(refused.err.rfind(expected, 0), 0u) << refused.err;
    // The reason's wording depends on the system, so just its presence is checked. The 1 allows
    // for the line end: a message of the prefix and a line end alone fails.
    EXPECT_GT(refused.err.size(), expected.size() + 1) << "the system's reason is missing";
    EXPECT_FALSE(fs::exists(impossible));
}

// Windows takes "/" as a separator, and some shells pass such paths on: a
// path from the root of the drive is an input, never an option.
TEST_F(ConvertCommand, PathFromTheRootIsAnInput)
{
    std::string rooted = Data("run_partners.aaf");
    if (rooted.size() > 2 && rooted[1] == ':')
        rooted.erase(0, 2);   // "Z:/..." under Wine
    // The test makes sense only with an absolute path, so it stops here if the fixture folder was
    // given as a relative one.
    ASSERT_EQ(rooted.front(), '/');
    const Outcome outcome = Convert({"--to", "csv", "--output-dir", output, rooted});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(ReadWholeFile(fs::path(output) / "run_partners.csv").empty());
}

TEST_F(ConvertCommand, UsageErrorsExitWithTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--to", "xls", Data("run_partners.aaf")},
        {"--bogus", Data("run_partners.aaf")},
        {"--code-page", "437", Data("run_partners.aaf")},
        {"--code-page", "latin2", Data("run_partners.aaf")},
    };
    for (const std::vector<std::string> &arguments : cases) {
        const Outcome outcome = Convert(arguments);
        EXPECT_EQ(outcome.status, 2) << outcome.err;
        EXPECT_EQ(outcome.err.rfind("kelmora-convert: ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find("\nUsage: kelmora-convert [--to aaf|qck|num|csv|hor]"), std::string::npos);
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_TRUE(OutputNames().empty());

    const Outcome version = Convert({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kelmora-convert 1.4 (time-zone data 2026f)\n");
}

}  // namespace
