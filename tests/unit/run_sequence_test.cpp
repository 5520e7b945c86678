/*
 * Drives whole conversion runs over fixture files and checks the outputs, the closing messages and
 * the order of the calls that the run makes to its observer. The test class builds one
 * ConversionRun on two output and two input stores and gives it a fixed clock, so that the numbers
 * in output names repeat. A test can hook on_events, which is called in the middle of a run, and
 * set abort_flag or call RequestStop there. ClosingOf and FinalMessage then turn the returned
 * RunReport into the text that is compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "aaf.h"
#include "engine.h"
#include "files.h"
#include "qck.h"
#include "scratch_folder.h"

namespace {

// Expected output paths are joined with the platform's own separator, as they are compared as
// plain strings.
const std::string kSeparator(1, files::kPathSeparator);

namespace fs = std::filesystem;

std::string Data(const std::string &name)
{
    return std::string(KELMORA_TEST_DATA) + "/" + name;
}

// Writes down every fixed point the run reaches; `on_events` plays the user
// who clicks while the run lets the front end handle its events.
class RecordingObserver : public RunObserver {
public:
    // last_counter is kept beside the log so that on_events can tell how far the run has come
    // without reading the log.
    void ShowCounter(int counter) override
    {
        events.push_back("counter " + std::to_string(counter));
        last_counter = counter;
    }
    // Logs the call before running the hook, so the entry is there even when the hook stops the
    // run. The hook runs synchronously: a flag it sets is seen as soon as the run tests it again.
    void ProcessPendingEvents() override
    {
        events.push_back("events");
        if (on_events)
            on_events();
    }
    void SelectEntry(int index) override
    {
        events.push_back("select " + std::to_string(index));
        selected = index;
    }

    std::vector<std::string> events;
    std::function<void()> on_events;
    // -1 stands for nothing shown yet, as 0 is a valid counter and a valid index.
    int last_counter = -1;
    int selected = -1;
};

// Inputs and outputs get separate folders, so the entries of "out" can be counted without the
// copies in "in". A test that writes elsewhere changes settings.output_folder.
class RunTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder / "in");
        fs::create_directories(folder / "out");
        settings.output_folder = (folder / "out").string();
        // A fixed noon gives the same number in every generated name, such as alldata278528.aaf.
        run.SetClock([] { return DayCount(2023, 3, 15, 12, 0, 0); });
    }

    // Copies of one fixture under other names, so that a list can hold many files.
    std::vector<std::string> Copies(const std::string &fixture, const std::vector<std::string> &names)
    {
        std::vector<std::string> list;
        for (const std::string &name : names) {
            const fs::path copy = folder / "in" / name;
            fs::copy_file(Data(fixture), copy);
            list.push_back(copy.string());
        }
        return list;
    }

    bool Written(const std::string &name) const { return fs::exists(folder / "out" / name); }
    // Counts every entry, so a temporary file left in the output folder would show up as well.
    size_t OutputCount() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder / "out"), fs::directory_iterator()));
    }

    ScratchFolder scratch;
    // Refers into scratch, so it has to be declared after it.
    const fs::path &folder = scratch.path();
    AAF output_aaf;
    QCK output_qck;
    AAF input_aaf;
    QCK input_qck;
    // Built from the four stores, which therefore come before it; the tests look into output_aaf
    // after a run.
    ConversionRun run{output_aaf, output_qck, input_aaf, input_qck};
    RunSettings settings;
    RecordingObserver observer;
    bool abort_flag = false;
};

TEST_F(RunTest, ShowsTheCounterEveryTenthRecordAndAfterEachUnit)
{
    struct Case {
        Mode mode;
        std::vector<std::string> expected;
    };
    // The counter is shown twice as 0 before the first entry is selected, in both modes.
    const std::vector<std::string> start = {"counter 0", "events", "counter 0", "events"};
    // The counter appears before the first record, after ten, and at the end of the file with 15.
    // Both modes share this part, so the 15 is shown even when the unit goes on with the next
    // file.
    const std::vector<std::string> fifteen = {"select 0", "counter 0", "events", "counter 10", "events",
                                              "counter 15", "events", "select 1"};
    const Case cases[] = {
        // The counter restarts for the partner file's unit.
        {Mode::SeparateFiles, {"counter 0", "events", "counter 1", "events"}},
        // One unit: the counter runs on, and 15 is no multiple of ten.
        {Mode::AllInOne, {"counter 16", "events"}},
    };
    for (const Case &c : cases) {
        settings.mode = c.mode;
        // Both runs share one observer, whose log would otherwise still hold the first run.
        observer.events.clear();
        const RunReport report =
            run.Run({Data("run_fifteen.aaf"), Data("run_partners.aaf")}, settings, observer, abort_flag);
        std::vector<std::string> expected = start;
        expected.insert(expected.end(), fifteen.begin(), fifteen.end());
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(observer.events, expected);
        EXPECT_TRUE(report.Succeeded());
        EXPECT_EQ(ClosingOf(report).headline, "Successful conversion!");
    }
    // The first two files come from the run with separate files, the third from the run that puts
    // all into one.
    EXPECT_TRUE(Written("run_fifteen.aaf"));
    EXPECT_TRUE(Written("run_partners.aaf"));
    EXPECT_TRUE(Written("alldata278528.aaf"));
}

// The report asked for stays as it was, since it would tell of charts never
// written, and the summary counts the findings of the charts written only.
TEST_F(RunTest, AbortDuringTheFifthFileKeepsTheFourUnitsBefore)
{
    // Four finished copies of fifteen charts each give the 60 charts of the headline; the fifth is
    // given up as a whole.
    const std::vector<std::string> list = Copies("run_fifteen.aaf", {"a1.aaf", "a2.aaf", "a3.aaf", "a4.aaf", "a5.aaf"});
    settings.report_path = (folder / "findings.csv").string();
    WriteWholeFile(settings.report_path, "the report of the run before");
    int events_in_fifth_file = 0;
    observer.on_events = [&] {
        // The second test is reached only while the fifth entry is selected, so only its events
        // are counted. The first of them comes with counter 0 and the second with counter 10,
        // which is where the abort is set.
        if (observer.selected == 4 && ++events_in_fifth_file == 2)
            abort_flag = true;
    };
    const RunReport report = run.Run(list, settings, observer, abort_flag);

    EXPECT_TRUE(report.aborted);
    const RunClosing closing = ClosingOf(report);
    EXPECT_EQ(closing.headline, "Conversion aborted! Wrote 60 charts into 4 outputs before the abort.");
    EXPECT_EQ(closing.warnings, std::vector<std::string>{"The report of the findings was not written: " +
                                                         settings.report_path + " is as it was."});
    // Each chart of the fixture has the coordinates 0, 0.
    EXPECT_EQ(closing.findings,
              std::vector<std::string>{"Check: 60 charts have the coordinates 0, 0 (perhaps no place)"});
    // The old report must survive byte for byte, not merely exist.
    EXPECT_EQ(ReadWholeFile(settings.report_path), "the report of the run before");
    // The three entries are in, out and findings.csv.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3) << "no temporary file left";
    EXPECT_EQ(report.written.size(), 4u);
    EXPECT_TRUE(Written("a4.aaf"));
    EXPECT_FALSE(Written("a5.aaf"));
    // Stopped right after the eleventh record: the last thing shown is 10.
    EXPECT_EQ(observer.events.back(), "events");
    EXPECT_EQ(observer.last_counter, 10);
}

// All inputs form one unit that is saved at the end, so an abort in the second file also loses the
// charts of the first.
TEST_F(RunTest, AbortInAllInOneModeWritesNothing)
{
    settings.mode = Mode::AllInOne;
    observer.on_events = [&] {
        if (observer.selected == 1)
            abort_flag = true;
    };
    const RunReport report = run.Run({Data("run_talmiron_a.hor"), Data("run_fifteen.aaf"), Data("run_partners.aaf")},
                                     settings, observer, abort_flag);
    EXPECT_TRUE(report.aborted);
    EXPECT_EQ(OutputCount(), 0u);
}

TEST_F(RunTest, AbortAfterTheLastRecordEndsTheRunNormally)
{
    // The click lands in the events after the last file: no record follows,
    // so the flag is never tested again and stays set.
    observer.on_events = [&] {
        // The fixture holds one chart, so the counter reaches 1 only after its last record.
        if (observer.last_counter == 1)
            abort_flag = true;
    };
    const RunReport report = run.Run({Data("run_partners.aaf")}, settings, observer, abort_flag);
    EXPECT_FALSE(report.aborted);
    EXPECT_EQ(FinalMessage(report), "Successful conversion!");
    // The flag alone does not tell whether a run was aborted; report.aborted does.
    EXPECT_TRUE(abort_flag);
    EXPECT_TRUE(Written("run_partners.aaf"));
}

// A run with a list clears the flag when it starts. Otherwise an old click would stop it at the
// first record.
TEST_F(RunTest, ClearsAnAbortLeftFromBefore)
{
    abort_flag = true;
    const RunReport report = run.Run({Data("run_partners.aaf")}, settings, observer, abort_flag);
    EXPECT_TRUE(report.Succeeded());
    EXPECT_FALSE(abort_flag);
}

TEST_F(RunTest, StopRequestEndsTheRunAsAbortDoes)
{
    observer.on_events = [&] {
        // The hook is called from inside Run, so running() must already be true here, and false
        // again once Run has returned.
        EXPECT_TRUE(run.running());
        if (observer.selected == 0)
            run.RequestStop();
    };
    const RunReport report = run.Run({Data("run_fifteen.aaf")}, settings, observer, abort_flag);
    EXPECT_TRUE(report.aborted);
    EXPECT_FALSE(run.running());
    EXPECT_EQ(OutputCount(), 0u);
    // The next run starts without the old request.
    observer.on_events = nullptr;
    EXPECT_TRUE(run.Run({Data("run_fifteen.aaf")}, settings, observer, abort_flag).Succeeded());
}

// The .hor files are gathered into one unit, which is written before the .aaf file although the
// list names that one first. With two charts in run_clients.aaf and one in each .hor file, the
// single output of the second run holds 4.
TEST_F(RunTest, NamesTalmironAndAllInOneUnitsAfterTheClock)
{
    const std::vector<std::string> list = {Data("run_clients.aaf"), Data("run_talmiron_a.hor"),
                                           Data("run_talmiron_b.hor")};
    const RunReport separate = run.Run(list, settings, observer, abort_flag);
    ASSERT_EQ(separate.written.size(), 2u);
    EXPECT_EQ(separate.written[0].path, settings.output_folder + kSeparator + "talmiron278528.aaf");
    EXPECT_EQ(separate.written[0].charts, 2);
    EXPECT_EQ(separate.written[1].path, settings.output_folder + kSeparator + "run_clients.aaf");

    settings.mode = Mode::AllInOne;
    settings.target = Target::Csv;
    const RunReport together = run.Run(list, settings, observer, abort_flag);
    ASSERT_EQ(together.written.size(), 1u);
    EXPECT_EQ(together.written[0].path, settings.output_folder + kSeparator + "alldata278528.csv");
    EXPECT_EQ(together.written[0].charts, 4);
}

TEST_F(RunTest, FailedSaveIsReportedInsteadOfSuccess)
{
    // This folder is never created, so both units fail when they are saved. The message must give
    // each failure its own line, in the order of the units.
    settings.output_folder = (folder / "missing").string();
    const RunReport report =
        run.Run({Data("run_talmiron_a.hor"), Data("run_partners.aaf")}, settings, observer, abort_flag);
    EXPECT_FALSE(report.Succeeded());
    EXPECT_TRUE(report.written.empty());
    EXPECT_EQ(FinalMessage(report),
              "Nothing was written.\n"
              "Could not write " + settings.output_folder + kSeparator + "talmiron278528.aaf: No such file or directory\n"
              "Could not write " + settings.output_folder + kSeparator + "run_partners.aaf: No such file or directory");
    // The stores are emptied all the same, ready for the next unit.
    EXPECT_EQ(output_aaf.text()[0], '\0');
}

// An input passed over is no success: the message says what was written,
// then names each input with its reason.
TEST_F(RunTest, PassedOverInputsEndWithAWarning)
{
    // Refused by the store for its size before anything is read (a sparse
    // file costs no disk): its own reason, not a guess.
    const std::string huge = (folder / "in" / "huge.aaf").string();
    // Starts as an AAF database does, so only its size can be the reason for the refusal.
    // 0x7FFF0000 is the smallest such size: with the margin of 65536 it is one more than
    // INT32_MAX.
    WriteWholeFile(huge, "#A93:");
    fs::resize_file(huge, 0x7FFF0000ull);
    struct Case {
        std::vector<std::string> list;
        std::string message;
    };
    // The messages follow the order in which inputs are handled and not the list: .hor first, then
    // .aaf, then .qck. The headline counts what was written, or says that no chart was found if
    // there was nothing.
    const Case cases[] = {
        {{Data("run_partners.aaf"), Data("run_talmiron_bad.hor"), Data("run_missing.aaf")},
         "Wrote 1 chart into 1 output.\n"
         "Passed over " + Data("run_talmiron_bad.hor") + ": not a Morinus chart file\n"
         "Passed over " + Data("run_missing.aaf") + ": not readable: No such file or directory"},
        {{Data("run_clients.aaf"), Data("run_partners.aaf"), Data("run_notes.txt")},
         "Wrote 3 charts into 2 outputs.\n"
         "Passed over " + Data("run_notes.txt") + ": unknown extension"},
        {{Data("run_not_a_database.aaf"), Data("run_talmiron_bad.hor")},
         "No chart was found in the listed files.\n"
         "Passed over " + Data("run_talmiron_bad.hor") + ": not a Morinus chart file\n"
         "Passed over " + Data("run_not_a_database.aaf") + ": not an AAF database"},
        {{huge, Data("run_missing.hor"), Data("run_missing.qck")},
         "No chart was found in the listed files.\n"
         "Passed over " + Data("run_missing.hor") + ": not readable: No such file or directory\n"
         "Passed over " + huge + ": File too large\n"
         "Passed over " + Data("run_missing.qck") + ": not readable: No such file or directory"},
    };
    for (const Case &c : cases) {
        // The cases share one output folder, so the second one saves run_partners.aaf over the
        // file of the first.
        const RunReport report = run.Run(c.list, settings, observer, abort_flag);
        EXPECT_FALSE(report.Succeeded());
        EXPECT_EQ(FinalMessage(report), c.message);
    }
}

// With nothing to do, the run returns before it touches anything: no call to the observer, no
// message, and the abort flag stays set, unlike in a run that has a list.
TEST_F(RunTest, EmptyListStartsNothing)
{
    abort_flag = true;
    const RunReport report = run.Run({}, settings, observer, abort_flag);
    EXPECT_FALSE(report.started);
    EXPECT_EQ(FinalMessage(report), "");
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(abort_flag);
}

// Letters lost to the code page follow the first line, before the problems.
TEST(FinalMessageTest, NamesTheChartsThatLostLetters)
{
    RunReport report;
    report.started = true;
    report.written.push_back({"out/clients.aaf", 2});
    report.charts_with_lost_characters = 2;
    report.code_page = 1251;
    const std::string lost = "2 charts held characters that code page 1251 cannot hold; each was written as \"?\".";
    EXPECT_EQ(FinalMessage(report), "Successful conversion!\n" + lost);
    report.skipped.push_back(Result::Failed("not a Morinus chart file").About("in/x.hor"));
    EXPECT_EQ(FinalMessage(report),
              "Wrote 2 charts into 1 output.\n" + lost + "\nPassed over in/x.hor: not a Morinus chart file");
}

}  // namespace
