// The window behaviour both front ends share, driven through a fake view:
// the file list and the paths a window starts with, the runs and their
// closing messages, Abort, closing during a run, drops, the documents folder,
// the code page, the counter's pace, the options and the closing message of a
// run with findings.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <deque>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "code_page.h"
#include "file_layer.h"
#include "file_list.h"
#include "findings_examples.h"
#include "numbered_charts.h"
#include "scratch_folder.h"
#include "window_session.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::string>;

// Shows nothing: it keeps what it was told, answers from the test and lets
// the test act where a user would, at a selected entry or during input.
class FakeView : public WindowView {
public:
    struct Message {
        MessageKind kind;
        std::string text;
        bool controls_enabled;   // as the message was shown
    };

    void ShowEntries(const Entries &entries) override
    {
        shown = entries;
        selected = -1;
    }
    void RemoveEntry(int index) override
    {
        shown.erase(shown.begin() + index);
        selected = -1;
    }
    int SelectedEntry() const override { return selected; }
    void SelectEntry(int index) override
    {
        selected = index;
        if (on_select && index >= 0)
            on_select(index);
    }
    void SetRunControlsEnabled(bool enabled) override { controls_enabled = enabled; }
    void ShowCounter(int counter) override { painted.push_back(counter); }
    void DeliverPostedEvents() override { ++posted_deliveries; }
    bool ProcessInput() override
    {
        ++inputs_processed;
        if (on_input)
            on_input();
        return !program_ending;
    }
    bool AskYesNo(const std::string &question) override
    {
        questions.push_back(question);
        return answer;
    }
    void ShowMessage(MessageKind kind, const std::string &text) override
    {
        messages.push_back({kind, text, controls_enabled});
        trace.push_back(Kind(kind) + " message: " + text);
    }
    bool EditOptions(WindowOptions &options) override
    {
        options_shown.push_back(options);
        if (!options_chosen)
            return false;
        options = *options_chosen;
        return true;
    }
    ClosingChoice AskClosingChoice(MessageKind kind, const std::string &text) override
    {
        trace.push_back(Kind(kind) + " closing: " + text);
        // A test that runs out of choices presses OK.
        if (closing_choices.empty())
            return ClosingChoice::Ok;
        const ClosingChoice choice = closing_choices.front();
        closing_choices.pop_front();
        return choice;
    }
    void ShowFindings(const RunFindings &findings) override
    {
        trace.push_back("details: " + std::to_string(findings.details().size()));
    }
    std::string AskReportPath(const std::string &suggested) override
    {
        trace.push_back("save as: " + suggested);
        if (report_paths.empty())
            return {};
        const std::string path = report_paths.front();
        report_paths.pop_front();
        return path;
    }
    void Close() override
    {
        ++closes;
        if (on_close)
            on_close();
    }
    void OpenChartViewer(const std::string &entry, const ListingSettings &settings) override
    {
        viewers_opened.push_back(entry + " in " + std::to_string(settings.code_page));
    }

    Entries shown;
    int selected = -1;
    bool controls_enabled = true;
    std::vector<int> painted;
    int posted_deliveries = 0;
    int inputs_processed = 0;
    bool program_ending = false;
    bool answer = false;
    std::vector<std::string> questions;
    std::vector<Message> messages;
    std::vector<WindowOptions> options_shown;
    std::optional<WindowOptions> options_chosen;   // none: Cancel
    std::deque<ClosingChoice> closing_choices;
    std::deque<std::string> report_paths;            // an empty one: cancelled
    // The messages and dialogs of the closing, in their order.
    std::vector<std::string> trace;
    int closes = 0;
    std::vector<std::string> viewers_opened;   // "entry in code page"
    std::function<void(int)> on_select;
    std::function<void()> on_input;
    std::function<void()> on_close;

private:
    static std::string Kind(MessageKind kind) { return kind == MessageKind::Information ? "information" : "warning"; }
};

std::vector<std::string> FolderEntries(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(files::TextOfPath(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

int CountAafRecords(const fs::path &path)
{
    const std::string text = ReadWholeFile(path);
    int count = 0;
    for (size_t at = text.find("#A93:"); at != std::string::npos; at = text.find("#A93:", at + 1))
        ++count;
    return count;
}

class Session : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Inputs());
        fs::create_directories(Outputs());
        fs::create_directories(Documents());
        session.SetProgramFolder(files::TextOfPath(Outputs()));
        session.SetDocumentsFolder(files::TextOfPath(Documents()));
        // Every fixed point is due unless a test paces the clock itself.
        session.SetPaceClock([this] { return now += clock_step; });
    }

    fs::path Inputs() const { return scratch.path() / "inputs"; }
    fs::path Outputs() const { return scratch.path() / "outputs"; }
    fs::path Documents() const { return scratch.path() / "documents"; }
    std::string Input(const std::string &name) const { return files::TextOfPath(Inputs() / name); }
    // An input as the list holds it.
    std::string Listed(const std::string &name) const { return ListEntryForm(Input(name)); }
    Entries ListedAll(const std::vector<std::string> &names) const
    {
        Entries entries;
        for (const std::string &name : names)
            entries.push_back(Listed(name));
        return entries;
    }
    Entries InputsNamed(const std::vector<std::string> &names) const
    {
        Entries paths;
        for (const std::string &name : names)
            paths.push_back(Input(name));
        return paths;
    }

    void AddAaf(const std::string &name, int charts)
    {
        WriteWholeFile(Inputs() / name, NumberedAafCharts(charts, name.substr(0, 1)));
        session.AddFiles({Input(name)});
    }

    void ExpectOnlyMessage(MessageKind kind, const std::string &text)
    {
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].kind, kind);
        EXPECT_EQ(view.messages[0].text, text);
    }

    // After a run: the controls back, no entry selected, the session idle.
    void ExpectIdle()
    {
        EXPECT_TRUE(view.controls_enabled);
        EXPECT_EQ(view.selected, -1);
        EXPECT_FALSE(session.running());
    }

    ScratchFolder scratch;
    FakeView view;
    WindowSession session{view, kDefaultCodePage};
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1)};
    std::chrono::milliseconds clock_step{20};
};

TEST_F(Session, StartsEmptyWithTheFirstChoices)
{
    EXPECT_TRUE(session.entries().empty());
    EXPECT_EQ(session.target_item(), 0);
    EXPECT_EQ(session.mode_item(), 0);
    EXPECT_EQ(session.code_page(), kDefaultCodePage);
    EXPECT_FALSE(session.abort_requested());
    EXPECT_TRUE(session.holds_stores());
    EXPECT_FALSE(session.running());
}

struct AddCase {
    const char *name;
    std::vector<std::string> listed;
    int selected;
    std::vector<std::string> chosen;   // empty: the dialog was cancelled
    std::vector<std::string> expected;
    int selected_after;
};

class AddingFiles : public Session, public testing::WithParamInterface<AddCase> {};

TEST_P(AddingFiles, ListsSortedAndOnceKeepingTheSelection)
{
    const AddCase &add = GetParam();
    session.AddFiles(InputsNamed(add.listed));
    view.selected = add.selected;
    session.AddFiles(InputsNamed(add.chosen));
    EXPECT_EQ(session.entries(), ListedAll(add.expected));
    EXPECT_EQ(view.shown, session.entries());
    EXPECT_EQ(view.selected, add.selected_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddingFiles,
    testing::Values(AddCase{"FiveAtTheirPlaces", {}, -1, {"e.qck", "b.aaf", "d.hor", "a.aaf", "c.aaf"},
                            {"a.aaf", "b.aaf", "c.aaf", "d.hor", "e.qck"}, -1},
                    AddCase{"ListedFileStaysOnce", {"a.aaf", "b.aaf"}, -1, {"b.aaf", "c.aaf"},
                            {"a.aaf", "b.aaf", "c.aaf"}, -1},
                    AddCase{"SelectionFollowsItsEntry", {"b.aaf", "d.aaf"}, 1, {"c.aaf", "a.aaf"},
                            {"a.aaf", "b.aaf", "c.aaf", "d.aaf"}, 3},
                    AddCase{"Cancelled", {"a.aaf"}, 0, {}, {"a.aaf"}, 0}),
    [](const testing::TestParamInfo<AddCase> &parameter) { return parameter.param.name; });

struct StartCase {
    const char *name;
    std::vector<std::string> named;   // the arguments after the program's name
    std::vector<std::string> expected;
};

class StartingWithArguments : public Session, public testing::WithParamInterface<StartCase> {};

TEST_P(StartingWithArguments, ListsThePathsAfterTheProgramsName)
{
    const StartCase &start = GetParam();
    Entries arguments{"kelmora"};
    for (const std::string &path : InputsNamed(start.named))
        arguments.push_back(path);
    session.StartWith(arguments);
    EXPECT_EQ(session.entries(), ListedAll(start.expected));
    EXPECT_EQ(view.shown, session.entries());
    EXPECT_EQ(view.selected, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartingWithArguments,
    testing::Values(StartCase{"ProgramAlone", {}, {}},
                    StartCase{"OneFile", {"clients.aaf"}, {"clients.aaf"}},
                    StartCase{"SortedAndOnce", {"c.qck", "Charts/", "a.aaf", "c.qck"}, {"a.aaf", "c.qck", "Charts"}}),
    [](const testing::TestParamInfo<StartCase> &parameter) { return parameter.param.name; });

struct RemoveCase {
    const char *name;
    int selected;
    std::vector<std::string> listed;
    std::vector<std::string> expected;
    int selected_after;
};

class RemovingFiles : public Session, public testing::WithParamInterface<RemoveCase> {};

TEST_P(RemovingFiles, RemovesTheSelectedEntryAndSelectsItsNeighbour)
{
    const RemoveCase &remove = GetParam();
    session.AddFiles(InputsNamed(remove.listed));
    view.selected = remove.selected;
    session.RemoveSelectedFile();
    EXPECT_EQ(session.entries(), ListedAll(remove.expected));
    EXPECT_EQ(view.shown, session.entries());
    EXPECT_EQ(view.selected, remove.selected_after);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovingFiles,
                         testing::Values(RemoveCase{"Middle", 1, {"x", "y", "z"}, {"x", "z"}, 1},
                                         RemoveCase{"Last", 2, {"x", "y", "z"}, {"x", "y"}, 1},
                                         RemoveCase{"Only", 0, {"x"}, {}, -1},
                                         RemoveCase{"NoneSelected", -1, {"x", "y", "z"}, {"x", "y", "z"}, -1}),
                         [](const testing::TestParamInfo<RemoveCase> &parameter) { return parameter.param.name; });

TEST_F(Session, ClearsOnlyOnYes)
{
    session.AddFiles(InputsNamed({"a.aaf", "b.qck"}));
    view.answer = false;
    session.ClearList();
    EXPECT_EQ(session.entries(), ListedAll({"a.aaf", "b.qck"}));
    view.answer = true;
    session.ClearList();
    EXPECT_TRUE(session.entries().empty());
    EXPECT_TRUE(view.shown.empty());
    EXPECT_EQ(view.questions, (std::vector<std::string>{"Clear the list?", "Clear the list?"}));
}

TEST_F(Session, ViewerOpensOnTheSelectedEntryOnlyAtRest)
{
    session.AddFiles(InputsNamed({"a.aaf", "b.qck"}));
    session.ViewSelectedEntry();
    EXPECT_TRUE(view.viewers_opened.empty());
    view.selected = 1;
    session.ViewSelectedEntry();
    EXPECT_EQ(view.viewers_opened, Entries{Listed("b.qck") + " in 1250"});

    AddAaf("c.aaf", 30);
    view.viewers_opened.clear();
    view.on_input = [this] {
        view.selected = 0;
        session.ViewSelectedEntry();
    };
    session.Convert();
    EXPECT_TRUE(view.viewers_opened.empty());
}

TEST_F(Session, SeparateFilesWriteOneUnitPerInput)
{
    AddAaf("a.aaf", 2);
    AddAaf("b.aaf", 15);
    ASSERT_TRUE(SaveNumberedQckCharts(Input("c.qck"), 3, "Qck"));
    session.AddFiles({Input("c.qck")});

    session.Convert();

    ExpectOnlyMessage(MessageKind::Information, "Successful conversion!");
    EXPECT_FALSE(view.messages[0].controls_enabled) << "the controls come back after the message";
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"a.aaf", "b.aaf", "c.aaf"}));
    EXPECT_EQ(CountAafRecords(Outputs() / "a.aaf"), 2);
    EXPECT_EQ(CountAafRecords(Outputs() / "b.aaf"), 15);
    EXPECT_EQ(CountAafRecords(Outputs() / "c.aaf"), 3);
    // The last unit's final count stays on show.
    EXPECT_EQ(view.painted.back(), 3);
    ExpectIdle();
}

TEST_F(Session, AllInOneWritesOneDatabaseOfTheChosenTarget)
{
    AddAaf("a.aaf", 4);
    AddAaf("b.aaf", 7);
    session.ChooseTarget(3);
    session.ChooseMode(1);

    session.Convert();

    ExpectOnlyMessage(MessageKind::Information, "Successful conversion!");
    const std::vector<std::string> written = FolderEntries(Outputs());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(std::regex_match(written[0], std::regex("alldata\\d+\\.csv"))) << written[0];
    EXPECT_EQ(view.painted.back(), 11);
    ExpectIdle();
}

TEST_F(Session, AbortDuringARunKeepsTheUnitsBefore)
{
    for (const char *name : {"a.aaf", "b.aaf", "c.aaf", "d.aaf"})
        AddAaf(name, 3);
    AddAaf("e.aaf", 30);
    bool dimmed_during_run = false;
    view.on_select = [&](int index) {
        if (index != 4)
            return;
        dimmed_during_run = !view.controls_enabled;
        view.on_input = [&] { session.Abort(); };
    };

    session.Convert();

    EXPECT_TRUE(dimmed_during_run);
    ExpectOnlyMessage(MessageKind::Warning, "Conversion aborted! Wrote 12 charts into 4 outputs before the abort.");
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"a.aaf", "b.aaf", "c.aaf", "d.aaf"}));
    ExpectIdle();
}

TEST_F(Session, AbortWhileIdleShowsNothingAndDoesNotStopTheNextRun)
{
    AddAaf("a.aaf", 2);
    session.Abort();
    EXPECT_TRUE(session.abort_requested());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(view.painted.empty());

    session.Convert();

    ExpectOnlyMessage(MessageKind::Information, "Successful conversion!");
    EXPECT_EQ(FolderEntries(Outputs()), std::vector<std::string>{"a.aaf"});
}

// The program ends while a run is under way (a quit message on Windows).
TEST_F(Session, ProgramEndingStopsTheRun)
{
    AddAaf("a.aaf", 40);
    session.ChooseMode(1);
    view.program_ending = true;

    session.Convert();

    ExpectOnlyMessage(MessageKind::Warning, "Conversion aborted! Nothing was written.");
    EXPECT_TRUE(FolderEntries(Outputs()).empty());
}

TEST_F(Session, ClosingDuringARunStopsItThenClosesTheView)
{
    AddAaf("a.aaf", 3);
    AddAaf("b.aaf", 30);
    bool closed_at_once = true;
    view.on_select = [&](int index) {
        if (index == 1)
            view.on_input = [&] {
                view.on_input = nullptr;
                closed_at_once = session.RequestClose();
            };
    };
    // The window asks again as it closes.
    view.on_close = [&] { EXPECT_TRUE(session.RequestClose()); };

    session.Convert();

    EXPECT_FALSE(closed_at_once);
    EXPECT_EQ(view.closes, 1);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(session.holds_stores());
    EXPECT_EQ(FolderEntries(Outputs()), std::vector<std::string>{"a.aaf"});
    // A click reaching the closed window finds no stores and does nothing.
    session.Convert();
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(Session, DropsAreAddedAtRestAndRefusedDuringARun)
{
    WriteWholeFile(Inputs() / "late.aaf", "x");
    EXPECT_FALSE(session.DropFiles({}));
    EXPECT_TRUE(session.DropFiles({files::TextOfPath(Inputs())}));
    EXPECT_EQ(session.entries(), Entries{ListEntryForm(files::TextOfPath(Inputs()))});
    session.AddFiles({});
    view.answer = true;
    session.ClearList();

    AddAaf("a.aaf", 2);
    bool refused = false;
    view.on_select = [&](int) { refused = !session.DropFiles({Input("late.aaf")}); };
    session.Convert();
    EXPECT_TRUE(refused);
    EXPECT_EQ(session.entries(), Entries{Listed("a.aaf")});
}

// A dropped folder converts its chart files and then its databases, each its
// own output; a database dropped with it is read once, and the run is a
// success that names every output.
TEST_F(Session, ADroppedFolderConvertsItsDatabasesEachOnce)
{
    const fs::path clients = Inputs() / "clients";
    fs::create_directories(clients);
    fs::copy_file(std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor", clients / "kovacs.hor");
    WriteWholeFile(clients / "klienci.aaf", NumberedAafCharts(2, "K"));
    ASSERT_TRUE(SaveNumberedQckCharts(files::TextOfPath(clients / "ugyfelek.qck"), 3, "U"));
    ASSERT_TRUE(session.DropFiles({files::TextOfPath(clients), files::TextOfPath(clients / "klienci.aaf")}));

    session.Convert();

    ExpectOnlyMessage(MessageKind::Information, "Successful conversion!");
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"clients.aaf", "klienci.aaf", "ugyfelek.aaf"}));
    EXPECT_EQ(CountAafRecords(Outputs() / "clients.aaf"), 1);
    EXPECT_EQ(CountAafRecords(Outputs() / "klienci.aaf"), 2);
    EXPECT_EQ(CountAafRecords(Outputs() / "ugyfelek.aaf"), 3);
    ExpectIdle();
}

TEST_F(Session, UnreadableInputsEndWithAWarningNamingEach)
{
    WriteWholeFile(Inputs() / "empty.aaf", "");
    WriteWholeFile(Inputs() / "noise.qck", "no chart here\r\n");
    WriteWholeFile(Inputs() / "short.hor", std::string(12, 'x'));
    WriteWholeFile(Inputs() / "notes.txt", "#A93:Doe,Jane,F,15.03.1980g,12:30,Praha,CZ\r\n");
    session.AddFiles(InputsNamed({"empty.aaf", "noise.qck", "short.hor", "notes.txt"}));

    session.Convert();

    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].kind, MessageKind::Warning);
    const std::string &text = view.messages[0].text;
    EXPECT_EQ(text.rfind("No chart was found in the listed files.\n", 0), 0u) << text;
    for (const char *name : {"empty.aaf", "noise.qck", "short.hor", "notes.txt"})
        EXPECT_NE(text.find("\nPassed over " + Listed(name) + ": "), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    EXPECT_TRUE(FolderEntries(Outputs()).empty());
    ExpectIdle();
}

TEST_F(Session, PassedOverInputFollowsWhatWasWritten)
{
    AddAaf("a.aaf", 2);
    WriteWholeFile(Inputs() / "short.hor", std::string(12, 'x'));
    session.AddFiles({Input("short.hor")});

    session.Convert();

    ExpectOnlyMessage(MessageKind::Warning, "Wrote 2 charts into 1 output.\nPassed over " + Listed("short.hor") +
                                                ": not a Morinus chart file");
    EXPECT_EQ(FolderEntries(Outputs()), std::vector<std::string>{"a.aaf"});
}

TEST_F(Session, FailedSaveIsReportedNotSuccess)
{
    AddAaf("a.aaf", 2);
    fs::create_directories(Outputs() / "a.aaf" / "in the way");

    session.Convert();

    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].kind, MessageKind::Warning);
    EXPECT_NE(view.messages[0].text.find("Could not write " + files::TextOfPath(Outputs() / "a.aaf") + ": "),
              std::string::npos)
        << view.messages[0].text;
    ExpectIdle();
}

// An installed program's folder cannot be written: the outputs go to
// "Kelmora" in the documents folder, and the message says so.
TEST_F(Session, ProgramFolderThatCannotBeWrittenSendsOutputsToDocuments)
{
    session.SetProgramFolder(files::TextOfPath(scratch.path() / "no such folder"));
    AddAaf("a.aaf", 2);

    session.Convert();

    const fs::path kelmora = Documents() / "Kelmora";
    ExpectOnlyMessage(MessageKind::Information,
                      "Successful conversion!\nThe converted files are in " + files::TextOfPath(kelmora) + ".");
    EXPECT_EQ(CountAafRecords(kelmora / "a.aaf"), 2);
}

// The session's code page reads the texts: the byte 0xF5 reaches Morinus as
// ő ("\u0151") under 1250 and as õ under 1252.
TEST_F(Session, CodePageOfTheSessionReadsTheTexts)
{
    struct Case {
        int code_page;
        std::string name_line;
    };
    const Case cases[] = {{1250, "VAnna Gy\\u0151r\n"}, {1252, "VAnna Gy\xF5r\n"}};
    WriteWholeFile(Inputs() / "letters.aaf", "#A93:Gy\xF5r,Anna,F,15.03.1980g,12:30,Praha,CZ\r\n"
                                             "#B93:*,50N05,14E25,1he00,0\r\n\r\n");
    for (const Case &c : cases) {
        FakeView view_of_page;
        WindowSession session_of_page(view_of_page, c.code_page);
        const fs::path outputs = scratch.path() / std::to_string(c.code_page);
        fs::create_directories(outputs);
        session_of_page.SetProgramFolder(files::TextOfPath(outputs));
        session_of_page.AddFiles({Input("letters.aaf")});
        session_of_page.ChooseTarget(4);

        session_of_page.Convert();

        EXPECT_EQ(session_of_page.code_page(), c.code_page);
        const std::vector<std::string> charts = FolderEntries(outputs / "letters");
        ASSERT_EQ(charts.size(), 1u);
        EXPECT_EQ(ReadWholeFile(outputs / "letters" / charts[0]).rfind(c.name_line, 0), 0u) << c.code_page;
    }
}

// The counter and the user's input are taken at the first fixed point, then
// whenever a screen's 16 ms have passed; the rest of the fixed points only
// deliver posted events. The final count is shown at the end.
TEST_F(Session, CounterIsShownAtTheScreensPaceAndAtTheEnd)
{
    AddAaf("a.aaf", 95);
    clock_step = std::chrono::milliseconds(5);

    session.Convert();

    // Fixed points: the start, the end of the chart files' pass, every
    // tenth record and the end of the unit.
    const int fixed_points = 1 + 1 + 10 + 1;
    EXPECT_EQ(view.inputs_processed + view.posted_deliveries, fixed_points);
    EXPECT_EQ(view.inputs_processed, 4);   // at 0, 20, 40 and 60 ms of 5 ms steps
    ASSERT_EQ(view.painted.size(), 5u);
    EXPECT_EQ(view.painted.front(), 0);
    EXPECT_EQ(view.painted.back(), 95);
    ExpectOnlyMessage(MessageKind::Information, "Successful conversion!");
}

}  // namespace

namespace {

// The options reach the settings of a window run, which always keeps its
// findings; the report goes into the output folder under its own name.
TEST(WindowRunSettings, FollowTheOptions)
{
    struct Case {
        WindowOptions options;
        const char *folder;
        std::string report_path;
        ZoneChecking zone_checking;
    };
    const Case cases[] = {
        {{1250, false, false}, "out", "", ZoneChecking::Off},
        {{1253, true, false}, "out", "", ZoneChecking::Off},
        {{1257, false, true}, "out", "out" + std::string(1, files::kPathSeparator) + "kelmora-findings.csv",
         ZoneChecking::Off},
        {{1250, false, false, true, false}, "out", "", ZoneChecking::Check},
        {{1250, false, false, false, true}, "out", "", ZoneChecking::Fix},
        {{1250, false, false, true, true}, "out", "", ZoneChecking::Fix},
    };
    for (const Case &c : cases) {
        const RunSettings settings = WindowRunSettings(c.options, Target::Csv, Mode::AllInOne, c.folder);
        SCOPED_TRACE(c.options.code_page);
        EXPECT_EQ(settings.target, Target::Csv);
        EXPECT_EQ(settings.mode, Mode::AllInOne);
        EXPECT_EQ(settings.output_folder, c.folder);
        EXPECT_EQ(settings.code_page, c.options.code_page);
        EXPECT_EQ(settings.skip_duplicates, c.options.skip_duplicates);
        EXPECT_EQ(settings.zone_checking, c.zone_checking);
        // A viewer checks zones whenever a run would.
        EXPECT_EQ(ViewerSettings(c.options).check_zones, c.zone_checking != ZoneChecking::Off);
        EXPECT_TRUE(settings.keep_findings);
        EXPECT_EQ(settings.report_path, c.report_path);
    }
}

TEST_F(Session, OptionsChangeOnlyOnOk)
{
    EXPECT_EQ(session.options().code_page, kDefaultCodePage);
    view.options_chosen = WindowOptions{1251, true, true};
    session.EditOptions();
    view.options_chosen.reset();
    session.EditOptions();

    ASSERT_EQ(view.options_shown.size(), 2u);
    EXPECT_EQ(view.options_shown[0].code_page, kDefaultCodePage);
    EXPECT_FALSE(view.options_shown[0].skip_duplicates);
    EXPECT_FALSE(view.options_shown[0].report_beside_outputs);
    // The dialog opens with the choices made before; Cancel keeps them.
    EXPECT_EQ(view.options_shown[1].code_page, 1251);
    EXPECT_TRUE(session.options().skip_duplicates);
    EXPECT_TRUE(session.options().report_beside_outputs);
    EXPECT_EQ(session.code_page(), 1251);
}

// The chosen code page reads the texts, and the report lies beside the
// outputs, replaced by the next run.
TEST_F(Session, OptionsHoldForTheRuns)
{
    WriteWholeFile(Inputs() / "letters.aaf", "#A93:Gy\xF5r,Anna,F,15.03.1980g,12:30,Praha,CZ\r\n"
                                             "#B93:*,50N05,14E25,1he00,0\r\n\r\n");
    session.AddFiles({Input("letters.aaf")});
    session.ChooseTarget(4);
    view.options_chosen = WindowOptions{1252, false, true};
    session.EditOptions();

    session.Convert();
    session.Convert();

    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"kelmora-findings.csv", "letters"}));
    const std::vector<std::string> charts = FolderEntries(Outputs() / "letters");
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(ReadWholeFile(Outputs() / "letters" / charts[0]).rfind("VAnna Gy\xF5r\n", 0), 0u);
    EXPECT_EQ(ReadWholeFile(Outputs() / "kelmora-findings.csv").rfind("input,record,name,field,", 0), 0u);
}

const std::string kSummary = std::string("\n") + kFindingsSummary;

struct ClosingCase {
    const char *name;
    bool succeeded;
    std::vector<ClosingChoice> choices;
    std::vector<std::string> report_paths;   // relative to the scratch folder; empty: cancelled
    std::vector<std::string> expected;       // the trace; "OUT" stands for the output folder, "TMP" for the scratch
};

class ClosingWithFindings : public Session, public testing::WithParamInterface<ClosingCase> {};

// After Details or Save report the user is back at the closing message until
// OK; a report that cannot be saved is shown with its reason.
TEST_P(ClosingWithFindings, ComesBackUntilOk)
{
    const ClosingCase &closing = GetParam();
    const std::string scratch_text = files::TextOfPath(scratch.path());
    for (const std::string &path : closing.report_paths)
        view.report_paths.push_back(path.empty() ? path : scratch_text + "/" + path);
    view.closing_choices.assign(closing.choices.begin(), closing.choices.end());

    session.ShowClosing(ReportWithFindings(closing.succeeded), {files::TextOfPath(Outputs()), false});

    std::vector<std::string> expected;
    for (std::string line : closing.expected) {
        for (const auto &[stand_in, text] : {std::pair<std::string, std::string>{"OUT", files::TextOfPath(Outputs())},
                                             {"TMP", scratch_text}}) {
            if (const size_t at = line.find(stand_in); at != std::string::npos)
                line.replace(at, stand_in.size(), text);
        }
        expected.push_back(line);
    }
    EXPECT_EQ(view.trace, expected);
}

const std::string kSuccess = std::string("information closing: Successful conversion!") + kSummary;
const std::string kWarning =
    std::string("warning closing: Wrote 1 chart into 1 output.\nPassed over noise.aaf: not an AAF database") + kSummary;
const std::string kSaveAs = "save as: OUT" + std::string(1, files::kPathSeparator) + "kelmora-findings.csv";

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingWithFindings,
    testing::Values(ClosingCase{"Ok", true, {ClosingChoice::Ok}, {}, {kSuccess}},
                    ClosingCase{"WarningStaysAWarning", false, {ClosingChoice::Ok}, {}, {kWarning}},
                    ClosingCase{"DetailsThenOk",
                                true,
                                {ClosingChoice::Details, ClosingChoice::Details, ClosingChoice::Ok},
                                {},
                                {kSuccess, "details: 2", kSuccess, "details: 2", kSuccess}},
                    ClosingCase{"SaveReportThenCancel",
                                true,
                                {ClosingChoice::SaveReport, ClosingChoice::SaveReport, ClosingChoice::Ok},
                                {"mine.csv", ""},
                                {kSuccess, kSaveAs, kSuccess, kSaveAs, kSuccess}},
                    ClosingCase{"SaveFailureShowsItsReason",
                                false,
                                {ClosingChoice::SaveReport, ClosingChoice::Ok},
                                {"no such folder/mine.csv"},
                                {kWarning, kSaveAs,
                                 "warning message: Could not write TMP/no such folder/mine.csv: " +
                                     files::ErrorText(ENOENT),
                                 kWarning}}),
    [](const testing::TestParamInfo<ClosingCase> &parameter) { return parameter.param.name; });

TEST_F(Session, SavedReportHoldsTheFindings)
{
    const std::string path = files::TextOfPath(scratch.path() / "mine.csv");
    view.closing_choices = {ClosingChoice::SaveReport};
    view.report_paths = {path};

    session.ShowClosing(ReportWithFindings(true), {files::TextOfPath(Outputs()), false});

    const std::string report = ReadWholeFile(path);
    EXPECT_EQ(report.rfind("input,record,name,field,before,after,finding\r\n", 0), 0u) << report;
    EXPECT_NE(report.find("clients.aaf,1,\"Kovács, Éva\",notes,first visit,,notes not kept: QCK has no notes\r\n"),
              std::string::npos)
        << report;
}

// Without findings the closing message offers only OK.
TEST_F(Session, NoFindingsNoDetails)
{
    RunReport report;
    report.started = true;
    report.written.push_back({"out/a.aaf", 2});
    view.closing_choices = {ClosingChoice::Details};

    session.ShowClosing(report, {files::TextOfPath(Outputs()), false});

    EXPECT_EQ(view.trace, std::vector<std::string>{"information message: Successful conversion!"});
}

}  // namespace
