// The window behaviour both front ends share, driven through a fake view:
// the file list and the paths a window starts with, the runs and their
// closing messages, Abort, closing during a run, drops, the output folder
// and the documents folder, the question before earlier outputs are
// replaced, the code page, the counter's pace and the progress bar, the
// options and what is remembered of them, the Talmiron note and the closing
// message of a run with findings.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "encodings.h"
#include "files.h"
#include "engine.h"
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
    // One message as the user would have met it. ShowMessage and AskClosingChoice both add here,
    // so a count of one message covers either way of showing it.
    struct Message {
        MessageKind kind;
        std::string text;
        bool running;   // as the message was shown
        std::vector<ClosingChoice> offered;
    };

    // A new list drops the selection, and so does RemoveEntry. The session therefore has to call
    // SelectEntry afterwards if an entry is to stay selected, which the adding and removing tests
    // check through the selected field.
    void ShowEntries(const Entries &entries) override
    {
        shown = entries;
        selected = -1;
    }
    // The index must name a shown entry, as erase has no meaning outside the vector; a removal
    // with nothing selected must not get this far.
    void RemoveEntry(int index) override
    {
        shown.erase(shown.begin() + index);
        selected = -1;
    }
    int SelectedEntry() const override { return selected; }
    // The field is set before the hook runs, so a hook sees the new selection. Clearing the
    // selection with -1 does not call the hook. During a run the session selects the input it is
    // working on, which is how tests act at a given input.
    void SelectEntry(int index) override
    {
        selected = index;
        if (on_select && index >= 0)
            on_select(index);
    }
    void ShowRunning(bool now_running) override { running = now_running; }
    // The two vectors grow together: painted[i] and bar[i] come from the same call. The bar runs
    // in thousandths, so 1000 is full.
    void ShowProgress(long long charts, int thousandths) override
    {
        painted.push_back(charts);
        bar.push_back(thousandths);
    }
    void ShowTalmironNote(bool shown_now) override { talmiron_note = shown_now; }
    void ShowOutputFolder(const std::string &folder) override { output_folder = folder; }
    // Counted apart from inputs_processed: each fixed point of a run ends in one of the two calls,
    // and the pace test adds them up.
    void DeliverPostedEvents() override { ++posted_deliveries; }
    // The hook runs before the answer is given, so what a test does here, such as Abort, happens
    // in the middle of the run. False tells the session that the program is ending.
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
    // Records OK as the one button and writes "message" into the trace, where AskClosingChoice
    // writes "closing"; the trace thus tells which of the two the session used.
    void ShowMessage(MessageKind kind, const std::string &text) override
    {
        messages.push_back({kind, text, running, {ClosingChoice::Ok}});
        trace.push_back(Kind(kind) + " message: " + text);
    }
    // The dialog is logged with its purpose and starting folder even when the answer is empty, so
    // cancelled dialogs count too.
    std::string ChooseFolder(FolderPurpose purpose, const std::string &start) override
    {
        folder_dialogs.push_back((purpose == FolderPurpose::Input ? "input from " : "output from ") + start);
        return chosen_folder;
    }
    EarlierOutputsChoice AskAboutEarlierOutputs(const std::string &question) override
    {
        earlier_questions.push_back(question);
        return earlier_answer;
    }
    // The options are logged as they came in, before any change. With options_chosen empty they
    // are left untouched and false stands for Cancel; a value in it is given again at each call
    // until the test resets it.
    bool EditOptions(WindowOptions &options) override
    {
        options_shown.push_back(options);
        if (!options_chosen)
            return false;
        options = *options_chosen;
        return true;
    }
    ClosingChoice AskClosingChoice(MessageKind kind, const std::string &text,
                                   const std::vector<ClosingChoice> &offered) override
    {
        messages.push_back({kind, text, running, offered});
        trace.push_back(Kind(kind) + " closing: " + text);
        // A test that runs out of choices presses OK.
        if (closing_choices.empty())
            return ClosingChoice::Ok;
        // Choices are used up from the front, one for each showing of the closing message. A
        // choice missing from the offered buttons fails the test, since a real user could not have
        // pressed it.
        const ClosingChoice choice = closing_choices.front();
        closing_choices.pop_front();
        EXPECT_NE(std::find(offered.begin(), offered.end(), choice), offered.end()) << "a button not offered";
        return choice;
    }
    void ShowFindings(const RunFindings &findings) override
    {
        trace.push_back("details: " + std::to_string(findings.details().size()));
    }
    // The suggested path is logged before the answer is looked up. An exhausted queue and an empty
    // entry both mean that the dialog was cancelled.
    std::string AskReportPath(const std::string &suggested) override
    {
        trace.push_back("save as: " + suggested);
        if (report_paths.empty())
            return {};
        const std::string path = report_paths.front();
        report_paths.pop_front();
        return path;
    }
    void OpenFolder(const std::string &folder) override { trace.push_back("open folder: " + folder); }
    // The count goes up before the hook, which lets a test ask the session again from inside the
    // closing, as a real window does.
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
    bool running = false;
    std::vector<long long> painted;
    std::vector<int> bar;
    bool talmiron_note = false;
    std::string output_folder;
    int posted_deliveries = 0;
    int inputs_processed = 0;
    bool program_ending = false;
    bool answer = false;
    std::vector<std::string> questions;
    std::vector<Message> messages;
    std::string chosen_folder;                 // empty: the folder dialog was cancelled
    std::vector<std::string> folder_dialogs;   // "input from START", "output from START"
    // Cancel as the default makes an unexpected question visible: the run writes nothing unless
    // the test has chosen an answer.
    EarlierOutputsChoice earlier_answer = EarlierOutputsChoice::Cancel;
    std::vector<std::string> earlier_questions;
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

// The settings a window remembers, kept in memory.
class FakeSettings : public SettingsStore {
public:
    // A name not yet written gives nullopt, not an empty text, so the session can tell an unset
    // setting from one that holds an empty value.
    std::optional<std::string> Read(const char *name) const override
    {
        const auto value = values.find(name);
        return value == values.end() ? std::nullopt : std::optional<std::string>(value->second);
    }
    void Write(const char *name, const std::string &value) override { values[name] = value; }

    std::map<std::string, std::string> values;
};

// The bare names in one folder, files and subfolders alike, without going down into them. A folder
// that does not exist makes directory_iterator throw and so fails the test.
std::vector<std::string> FolderEntries(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(files::TextOfPath(entry.path().filename()));
    // The order of directory_iterator is unspecified, and the tests compare with lists written in
    // sorted order.
    std::sort(names.begin(), names.end());
    return names;
}

// Counts the "#A93:" marks in the text, wherever they stand; two charts give two marks. The search
// resumes one byte after each hit, so it moves on every time and ends at npos.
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
    // The folders exist before the session hears of them, and the program's folder is Outputs, so
    // runs write there by default. Begin is not called here: a test that needs remembered settings
    // calls it with its own store.
    void SetUp() override
    {
        fs::create_directories(Inputs());
        fs::create_directories(Outputs());
        fs::create_directories(Documents());
        session.SetProgramFolder(files::TextOfPath(Outputs()));
        // Each reading of the clock moves the time by clock_step. At the default 20 ms two
        // readings lie further apart than the 16 ms of a screen, so input is processed at each
        // fixed point and hooks run without waiting in real time.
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
    // Puts the names into the form the list keeps but leaves their order as given, so the expected
    // lists must be written in sorted order.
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

    // Writes a database and lists it in one step. The first letter of the file name goes into its
    // charts, so "a.aaf" and "b.aaf" hold different ones.
    void AddAaf(const std::string &name, int charts)
    {
        WriteWholeFile(Inputs() / name, NumberedAafCharts(charts, name.substr(0, 1)));
        session.AddFiles({Input(name)});
    }

    // The assertion returns from this helper alone; the test that called it goes on with its next
    // line.
    void ExpectOnlyMessage(MessageKind kind, const std::string &text)
    {
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].kind, kind);
        EXPECT_EQ(view.messages[0].text, text);
    }

    // The closing message of a run that wrote `outputs` into the output
    // folder: the headline, the folder, a line for each.
    std::string Closing(const std::string &headline, const std::vector<std::string> &outputs,
                        const std::string &folder = {}) const
    {
        // An empty folder argument stands for Outputs. Each output follows on a line of its own
        // and the last has no line break, because the text is compared whole.
        std::string text = headline + "\nThe converted files are in " +
                           (folder.empty() ? files::TextOfPath(Outputs()) : folder) + ":";
        for (const std::string &output : outputs)
            text += "\n" + output;
        return text;
    }

    // After a run: the controls back, no entry selected, the session idle.
    void ExpectIdle()
    {
        EXPECT_FALSE(view.running);
        EXPECT_EQ(view.selected, -1);
        EXPECT_FALSE(session.running());
    }

    // The order of these members matters. The session is given the view when it is built, so the
    // view has to come first and outlive it; members are destroyed from the last to the first. The
    // clock values may follow the session because SetUp, which hands them over, runs when every
    // member exists.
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

// One adding of files to a list. The name becomes part of the test's name, where GoogleTest takes
// letters, digits and underscores, hence the joined words.
struct AddCase {
    const char *name;
    std::vector<std::string> listed;
    int selected;
    std::vector<std::string> chosen;   // empty: the dialog was cancelled
    std::vector<std::string> expected;
    int selected_after;
};

class AddingFiles : public Session, public testing::WithParamInterface<AddCase> {};

// The files are not written to disk, so this covers the list alone. The selection is set straight
// in the field, as a click would leave it, without calling the on_select hook.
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

// In the third row entry 1 of b, d is d; with c and a added the list is a, b, c, d and the
// selection has to move to 3. The last row adds nothing, and the selection must survive that as
// well.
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

// The first argument is the program's own name and must not be listed. Unlike a removal, starting
// leaves no entry selected.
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

// The last row shows three rules at once. The repeated c.qck is listed once, "Charts/" loses its
// trailing slash, and sorting ignores case: "c.qck" comes before "Charts" because the dot precedes
// h, whereas by bytes the capital C would come first of all.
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

// The view drops its selection at a removal, so the index seen at the end is one the session has
// chosen anew.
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

// The entry that moves up into the gap is selected: without y, index 1 is z. After the last entry
// there is none to move up, so the one before is taken, 1 instead of 2. An emptied list selects
// nothing, and with nothing selected nothing is removed.
INSTANTIATE_TEST_SUITE_P(Cases, RemovingFiles,
                         testing::Values(RemoveCase{"Middle", 1, {"x", "y", "z"}, {"x", "z"}, 1},
                                         RemoveCase{"Last", 2, {"x", "y", "z"}, {"x", "y"}, 1},
                                         RemoveCase{"Only", 0, {"x"}, {}, -1},
                                         RemoveCase{"NoneSelected", -1, {"x", "y", "z"}, {"x", "y", "z"}, -1}),
                         [](const testing::TestParamInfo<RemoveCase> &parameter) { return parameter.param.name; });

// The question comes up both times, and a No must leave the entries as they were. After Yes the
// session and the view both have to be empty, as each keeps its own list.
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

// Three states in turn: nothing selected, an entry selected at rest, and an entry selected while a
// run is under way. Only the second opens a viewer, and it gets the session's code page with the
// entry.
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
    // Acts at each taking of input, that is, inside Convert. The selection is set first so that
    // the running state is the one thing left to refuse the viewer.
    view.on_input = [this] {
        view.selected = 0;
        session.ViewSelectedEntry();
    };
    session.Convert();
    EXPECT_TRUE(view.viewers_opened.empty());
}

// The default target and mode write one AAF database for each input, so c.qck comes out as c.aaf.
// Convert returns after its closing message, and everything can be checked right behind it.
TEST_F(Session, SeparateFilesWriteOneUnitPerInput)
{
    AddAaf("a.aaf", 2);
    AddAaf("b.aaf", 15);
    ASSERT_TRUE(SaveNumberedQckCharts(Input("c.qck"), 3, "Qck"));
    session.AddFiles({Input("c.qck")});

    session.Convert();

    // The charts are counted for each output. The counter at the end holds their sum, 2 + 15 + 3 =
    // 20.
    ExpectOnlyMessage(MessageKind::Information,
                      Closing("Successful conversion!",
                              {"Wrote a.aaf: 2 charts", "Wrote b.aaf: 15 charts", "Wrote c.aaf: 3 charts"}));
    EXPECT_TRUE(view.messages[0].running) << "the controls come back after the message";
    EXPECT_EQ(view.messages[0].offered, (std::vector<ClosingChoice>{ClosingChoice::Ok, ClosingChoice::OpenFolder}));
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"a.aaf", "b.aaf", "c.aaf"}));
    EXPECT_EQ(CountAafRecords(Outputs() / "a.aaf"), 2);
    EXPECT_EQ(CountAafRecords(Outputs() / "b.aaf"), 15);
    EXPECT_EQ(CountAafRecords(Outputs() / "c.aaf"), 3);
    // The run's whole count stays on show, and the bar full.
    EXPECT_EQ(view.painted.back(), 20);
    EXPECT_EQ(view.bar.back(), 1000);
    ExpectIdle();
}

// Item 3 of the target group writes CSV and item 1 of the mode group puts all inputs into one
// output, 4 + 7 = 11 charts. The file name holds digits that change from run to run, so it is
// matched by pattern and the closing text is built from the name found.
TEST_F(Session, AllInOneWritesOneDatabaseOfTheChosenTarget)
{
    AddAaf("a.aaf", 4);
    AddAaf("b.aaf", 7);
    session.ChooseTarget(3);
    session.ChooseMode(1);

    session.Convert();

    const std::vector<std::string> written = FolderEntries(Outputs());
    // Has to stop the test here, as the lines below take written[0].
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(std::regex_match(written[0], std::regex("alldata\\d+\\.csv"))) << written[0];
    ExpectOnlyMessage(MessageKind::Information,
                      Closing("Successful conversion!", {"Wrote " + written[0] + ": 11 charts"}));
    EXPECT_EQ(view.painted.back(), 11);
    ExpectIdle();
}

// Four small inputs are finished before the fifth is stopped. That one has 30 charts, enough for
// fixed points inside it, since they come at every tenth record.
TEST_F(Session, AbortDuringARunKeepsTheUnitsBefore)
{
    for (const char *name : {"a.aaf", "b.aaf", "c.aaf", "d.aaf"})
        AddAaf(name, 3);
    AddAaf("e.aaf", 30);
    bool dimmed_during_run = false;
    // Index 4 is e.aaf, the fifth entry of the sorted list. The input hook is set no earlier, so
    // Abort falls within that input and the four before it are complete.
    view.on_select = [&](int index) {
        if (index != 4)
            return;
        dimmed_during_run = view.running;
        view.on_input = [&] { session.Abort(); };
    };

    session.Convert();

    EXPECT_TRUE(dimmed_during_run);
    ExpectOnlyMessage(MessageKind::Warning,
                      Closing("Conversion aborted! Wrote 12 charts into 4 outputs before the abort.",
                              {"Wrote a.aaf: 3 charts", "Wrote b.aaf: 3 charts", "Wrote c.aaf: 3 charts",
                               "Wrote d.aaf: 3 charts"}));
    // The aborted unit leaves no file, not even a partial one, and the totals agree: four outputs
    // of 3 charts are the 12 that the message and the counter give.
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"a.aaf", "b.aaf", "c.aaf", "d.aaf"}));
    // The counter shows the charts written, none of the unit left unwritten;
    // the bar stays where the run stopped, past the four small inputs.
    EXPECT_EQ(view.painted.back(), 12);
    EXPECT_GT(view.bar.back(), 0);
    EXPECT_LT(view.bar.back(), 1000);
    ExpectIdle();
}

// Abort must leave no request behind when nothing runs; a request kept until the next Convert
// would stop that run at its first look.
TEST_F(Session, AbortWhileIdleShowsNothingAndDoesNotStopTheNextRun)
{
    AddAaf("a.aaf", 2);
    session.Abort();
    EXPECT_FALSE(session.abort_requested());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(view.painted.empty());

    session.Convert();

    ExpectOnlyMessage(MessageKind::Information, Closing("Successful conversion!", {"Wrote a.aaf: 2 charts"}));
    EXPECT_EQ(FolderEntries(Outputs()), std::vector<std::string>{"a.aaf"});
}

// The program ends while a run is under way (a quit message on Windows).
TEST_F(Session, ProgramEndingStopsTheRun)
{
    // In all-in-one mode the whole run is a single unit, so a stop anywhere before its end leaves
    // nothing on disk. The view answers false from the first input on.
    AddAaf("a.aaf", 40);
    session.ChooseMode(1);
    view.program_ending = true;

    session.Convert();

    ExpectOnlyMessage(MessageKind::Warning, "Conversion aborted! Nothing was written.");
    EXPECT_TRUE(FolderEntries(Outputs()).empty());
}

// Closing during a run asks first: Yes stops the run and closes the window
// once it has returned; No lets it go on.
TEST_F(Session, ClosingDuringARunAsksThenStopsItAndClosesTheView)
{
    AddAaf("a.aaf", 3);
    AddAaf("b.aaf", 30);
    // Starts as true so that false at the end proves two things: the hook was reached, and
    // RequestClose refused to close at once.
    bool closed_at_once = true;
    view.answer = true;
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
    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.closes, 1);
    // The user who closes the window gets no closing message, unlike the one who presses Abort.
    // The stores are given up as well, while a.aaf, finished before the question, stays on disk.
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(session.holds_stores());
    EXPECT_EQ(FolderEntries(Outputs()), std::vector<std::string>{"a.aaf"});
    // A click reaching the closed window finds no stores and does nothing.
    session.Convert();
    EXPECT_TRUE(view.messages.empty());
}

// The same scene as the test before, answered No: the run goes on to its ordinary success, both
// outputs are written, and the session keeps its stores. The wording of the question is compared
// in full.
TEST_F(Session, ClosingDuringARunAnsweredNoLetsItGoOn)
{
    AddAaf("a.aaf", 3);
    AddAaf("b.aaf", 30);
    bool closed_at_once = true;
    view.answer = false;
    view.on_select = [&](int index) {
        if (index == 1)
            view.on_input = [&] {
                view.on_input = nullptr;
                closed_at_once = session.RequestClose();
            };
    };

    session.Convert();

    EXPECT_FALSE(closed_at_once);
    EXPECT_EQ(view.questions,
              std::vector<std::string>{"A conversion is under way. Stop it and close Kelmora? The outputs written so "
                                       "far stay; the one under way is not written."});
    EXPECT_EQ(view.closes, 0);
    EXPECT_TRUE(session.holds_stores());
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"a.aaf", "b.aaf"}));
    ExpectOnlyMessage(MessageKind::Information,
                      Closing("Successful conversion!", {"Wrote a.aaf: 3 charts", "Wrote b.aaf: 30 charts"}));
    // At rest the window closes without a question.
    EXPECT_TRUE(session.RequestClose());
    EXPECT_EQ(view.questions.size(), 1u);
}

// An empty drop reports false and a folder is taken as an entry of its own. Adding no files
// changes nothing, and the list is then cleared for the second half.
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
    // Runs when the session selects a.aaf, in the middle of Convert. late.aaf does exist, so the
    // refusal comes from the run and not from the path.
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
    // klienci.aaf arrives twice, inside the folder and by itself. Were it read twice there would
    // be a klienci_2.aaf or four charts; one output of two charts shows that it was read once.
    ASSERT_TRUE(session.DropFiles({files::TextOfPath(clients), files::TextOfPath(clients / "klienci.aaf")}));

    session.Convert();

    ExpectOnlyMessage(MessageKind::Information,
                      Closing("Successful conversion!", {"Wrote clients.aaf: 1 chart", "Wrote klienci.aaf: 2 charts",
                                                        "Wrote ugyfelek.aaf: 3 charts"}));
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"clients.aaf", "klienci.aaf", "ugyfelek.aaf"}));
    // The folder's own output holds just the chart file's one chart; the five charts of the two
    // databases go into their own outputs.
    EXPECT_EQ(CountAafRecords(Outputs() / "clients.aaf"), 1);
    EXPECT_EQ(CountAafRecords(Outputs() / "klienci.aaf"), 2);
    EXPECT_EQ(CountAafRecords(Outputs() / "ugyfelek.aaf"), 3);
    ExpectIdle();
}

// Four kinds of unreadable input: an empty database, a .qck without a chart, a .hor of 12 bytes,
// and a proper #A93 line in a .txt, which is passed over all the same.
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
    // rfind with position 0 looks at the start of the text alone, so it serves as a test for a
    // prefix. Other tests here use it in the same way.
    EXPECT_EQ(text.rfind("No chart was found in the listed files.\n", 0), 0u) << text;
    for (const char *name : {"empty.aaf", "noise.qck", "short.hor", "notes.txt"})
        EXPECT_NE(text.find("\nPassed over " + Listed(name) + ": "), std::string::npos) << text;
    // One line break comes before each of the four passed-over lines and none at the end, so four
    // breaks mean that nothing else was added.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    EXPECT_TRUE(FolderEntries(Outputs()).empty());
    ExpectIdle();
}

// One input passed over is enough to make the message a warning, and the headline then gives
// totals in place of "Successful conversion!". What was written stays and is named first.
TEST_F(Session, PassedOverInputFollowsWhatWasWritten)
{
    AddAaf("a.aaf", 2);
    WriteWholeFile(Inputs() / "short.hor", std::string(12, 'x'));
    session.AddFiles({Input("short.hor")});

    session.Convert();

    ExpectOnlyMessage(MessageKind::Warning, Closing("Wrote 2 charts into 1 output.", {"Wrote a.aaf: 2 charts"}) +
                                                "\nPassed over " + Listed("short.hor") + ": not a Morinus chart file");
    EXPECT_EQ(FolderEntries(Outputs()), std::vector<std::string>{"a.aaf"});
}

TEST_F(Session, FailedSaveIsReportedNotSuccess)
{
    AddAaf("a.aaf", 2);
    // A folder with something in it occupies the output's name, so the file cannot take its place.
    // Replace is answered because the view's default, Cancel, would end the run before any save
    // was tried.
    fs::create_directories(Outputs() / "a.aaf" / "in the way");
    view.earlier_answer = EarlierOutputsChoice::Replace;

    session.Convert();

    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].kind, MessageKind::Warning);
    // Only the beginning of the line is compared; the reason after the colon depends on the
    // system.
    EXPECT_NE(view.messages[0].text.find("Could not write " + files::TextOfPath(Outputs() / "a.aaf") + ": "),
              std::string::npos)
        << view.messages[0].text;
    ExpectIdle();
}

// An installed program's folder cannot be written: the outputs go to
// "Kelmora" in the documents folder, made with the documents folder itself
// when that is missing too, and the row and the message name it.
TEST_F(Session, ProgramFolderThatCannotBeWrittenSendsOutputsToDocuments)
{
    // SetUp has made the first of these folders but not the second, so the second pass also needs
    // the parent to be created.
    for (const char *documents : {"documents", "no documents yet"}) {
        SCOPED_TRACE(documents);
        // The fixture's session already has a program folder it can write to, so each pass builds
        // its own view, settings and session. The settings start empty, which keeps a remembered
        // folder from deciding the outcome.
        FakeView view_of_install;
        FakeSettings settings;
        WindowSession installed(view_of_install, kDefaultCodePage);
        installed.SetProgramFolder(files::TextOfPath(scratch.path() / "no such folder"));
        installed.SetDocumentsFolder(files::TextOfPath(scratch.path() / documents));
        installed.Begin(settings);
        const fs::path kelmora = scratch.path() / documents / "Kelmora";
        // Begin shows the fallback folder on the row before any run, so the user knows where the
        // outputs will go.
        EXPECT_EQ(view_of_install.output_folder, files::TextOfPath(kelmora));
        WriteWholeFile(Inputs() / "a.aaf", NumberedAafCharts(2, "a"));
        installed.AddFiles({Input("a.aaf")});

        installed.Convert();

        ASSERT_EQ(view_of_install.messages.size(), 1u);
        EXPECT_EQ(view_of_install.messages[0].text,
                  Closing("Successful conversion!", {"Wrote a.aaf: 2 charts"}, files::TextOfPath(kelmora)));
        EXPECT_EQ(CountAafRecords(kelmora / "a.aaf"), 2);
    }
}

// A chosen folder that cannot be made is named with the reason, and
// nothing is converted.
TEST_F(Session, OutputFolderThatCannotBeMadeStopsTheRun)
{
    // A plain file stands where a parent folder would be needed. No folder can be made beneath a
    // file, whatever rights the user has.
    WriteWholeFile(scratch.path() / "a file", "x");
    FakeSettings settings;
    // Must be in the settings before Begin, which reads the remembered folder.
    settings.values[setting_names::kOutputFolder] = files::TextOfPath(scratch.path() / "a file" / "out");
    session.Begin(settings);
    AddAaf("a.aaf", 2);
    // The count is taken after the setting up, so equality below means that Convert itself painted
    // no progress.
    const size_t painted_before = view.painted.size();

    session.Convert();

    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(view.messages[0].text.rfind("Cannot create the output folder " +
                                              files::TextOfPath(scratch.path() / "a file" / "out") + ": ",
                                          0),
              0u)
        << view.messages[0].text;
    EXPECT_EQ(view.painted.size(), painted_before) << "no run";
    EXPECT_TRUE(FolderEntries(Outputs()).empty());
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
        // Each page gets an output folder of its own; in a shared one the second run would meet
        // the "letters" folder of the first and ask about it.
        const fs::path outputs = scratch.path() / std::to_string(c.code_page);
        fs::create_directories(outputs);
        session_of_page.SetProgramFolder(files::TextOfPath(outputs));
        session_of_page.AddFiles({Input("letters.aaf")});
        // Item 4 writes Morinus charts: a folder named after the input, with one file for each
        // chart.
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
    // Replaces the 20 ms of the fixture before the run starts, so that several fixed points fall
    // within one screen's 16 ms.
    clock_step = std::chrono::milliseconds(5);

    session.Convert();

    // Fixed points: the start, the end of the chart files' pass, every
    // tenth record and the end of the unit.
    const int fixed_points = 1 + 1 + 10 + 1;
    EXPECT_EQ(view.inputs_processed + view.posted_deliveries, fixed_points);
    // The 13 fixed points fall at 0, 5, 10 and so on up to 60 ms. After the one at 0, those at 5,
    // 10 and 15 are under 16 ms and pass; 20 is due, then 40 and 60 by the same count.
    EXPECT_EQ(view.inputs_processed, 4);   // at 0, 20, 40 and 60 ms of 5 ms steps
    // Four paintings go with the four inputs and the fifth is the final count. The assertion also
    // guards bar[3] below.
    ASSERT_EQ(view.painted.size(), 5u);
    EXPECT_EQ(view.painted.front(), 0);
    EXPECT_EQ(view.painted.back(), 95);
    // The bar follows the database's cursor and never goes back.
    EXPECT_EQ(view.bar.front(), 0);
    EXPECT_TRUE(std::is_sorted(view.bar.begin(), view.bar.end()));
    EXPECT_GT(view.bar[3], 0);
    EXPECT_EQ(view.bar.back(), 1000);
    ExpectOnlyMessage(MessageKind::Information, Closing("Successful conversion!", {"Wrote a.aaf: 95 charts"}));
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
    // The options stand in the order code page, skip duplicates, report beside outputs, check
    // zones, fix zones. When both zone options are set Fix wins, and fixing alone gives Fix too.
    // The separator is a single char, so it is made into a string before it is joined to the
    // folder.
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
        // Target, mode and folder are the same for all rows and must come through unchanged; what
        // varies is derived from the options alone.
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
        // Nothing of an earlier run is replaced unless the user says so.
        EXPECT_EQ(settings.earlier_outputs, EarlierOutputs::KeepBoth);
    }
}

// Two dialogs: the first is closed with OK and new options, the second is cancelled, since reset
// leaves options_chosen empty. The options shown to the second prove that the first was kept.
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
    // The second run finds the "letters" folder of the first in its way. With Replace it takes the
    // same name, so the output folder still holds two entries and the chart folder still one
    // chart.
    view.earlier_answer = EarlierOutputsChoice::Replace;

    session.Convert();
    session.Convert();

    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"kelmora-findings.csv", "letters"}));
    const std::vector<std::string> charts = FolderEntries(Outputs() / "letters");
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(ReadWholeFile(Outputs() / "letters" / charts[0]).rfind("VAnna Gy\xF5r\n", 0), 0u);
    // The report starts with the byte-order mark, for spreadsheets on Windows.
    EXPECT_EQ(ReadWholeFile(Outputs() / "kelmora-findings.csv").rfind("\xEF\xBB\xBFinput,record,name,field,", 0), 0u);
}

// Built here and joined into kSuccess and kWarning below, so it has to be defined above them, as
// these strings are initialised in order.
const std::string kSummary = std::string("\n") + kFindingsSummary;

// A closing dialogue from its first showing to OK. The choices are handed out one by one, and the
// expected trace lists what the view was asked to show, in order.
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
    // An empty path stays empty, as that is the view's sign for a cancelled dialog; with the
    // folder in front of it, it would turn into a path.
    for (const std::string &path : closing.report_paths)
        view.report_paths.push_back(path.empty() ? path : scratch_text + "/" + path);
    view.closing_choices.assign(closing.choices.begin(), closing.choices.end());

    session.ShowClosing(ReportWithFindings(closing.succeeded), files::TextOfPath(Outputs()));

    std::vector<std::string> expected;
    for (std::string line : closing.expected) {
        for (const auto &[stand_in, text] : {std::pair<std::string, std::string>{"OUT", files::TextOfPath(Outputs())},
                                             {"TMP", scratch_text}}) {
            if (const size_t at = line.find(stand_in); at != std::string::npos)
                line.replace(at, stand_in.size(), text);
        }
        expected.push_back(line);
    }
    // Comparing the whole trace pins the number of showings too: a closing message that failed to
    // come back, or came once too often, would differ.
    EXPECT_EQ(view.trace, expected);
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages.front().offered, (std::vector<ClosingChoice>{ClosingChoice::Ok, ClosingChoice::OpenFolder,
                                                                         ClosingChoice::Details,
                                                                         ClosingChoice::SaveReport}));
}

const std::string kWritten = "\nThe converted files are in OUT:\nWrote clients.qck: 1 chart";
const std::string kSuccess = "information closing: Successful conversion!" + kWritten + kSummary;
const std::string kWarning = "warning closing: Wrote 1 chart into 1 output." + kWritten +
                             "\nPassed over noise.aaf: not an AAF database" + kSummary;
const std::string kSaveAs = "save as: OUT" + std::string(1, files::kPathSeparator) + "kelmora-findings.csv";

// Every choice other than OK adds its own line and then the closing message again, so two looks at
// the details give three messages. Neither a saved report nor a cancelled dialog shows anything
// more. The failed save adds a warning first, its reason taken from ENOENT because the folder is
// missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingWithFindings,
    testing::Values(ClosingCase{"Ok", true, {ClosingChoice::Ok}, {}, {kSuccess}},
                    ClosingCase{"WarningStaysAWarning", false, {ClosingChoice::Ok}, {}, {kWarning}},
                    ClosingCase{"OpenFolderThenOk",
                                true,
                                {ClosingChoice::OpenFolder, ClosingChoice::Ok},
                                {},
                                {kSuccess, "open folder: OUT", kSuccess}},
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
    // One choice is enough: when the message comes back the queue is empty and the view answers
    // OK, which ends the closing.
    view.closing_choices = {ClosingChoice::SaveReport};
    view.report_paths = {path};

    session.ShowClosing(ReportWithFindings(true), files::TextOfPath(Outputs()));

    const std::string report = ReadWholeFile(path);
    EXPECT_EQ(report.rfind("\xEF\xBB\xBFinput,record,name,field,before,after,finding\r\n", 0), 0u) << report;
    // The name holds a comma, so the report puts it in quotation marks; the letters are in UTF-8.
    // The empty field between two commas is the value after, as the notes were dropped.
    EXPECT_NE(report.find("clients.aaf,1,\"Kovács, Éva\",notes,first visit,,notes not kept: QCK has no notes\r\n"),
              std::string::npos)
        << report;
}

// Without findings the closing message offers OK and Open folder; with
// nothing written, OK alone.
TEST_F(Session, NoFindingsNoDetails)
{
    RunReport report;
    report.started = true;
    // The path holds a folder, but the message names the file alone.
    report.written.push_back({"out/a.aaf", 2});

    session.ShowClosing(report, files::TextOfPath(Outputs()));
    // The same report is turned into its opposite, nothing written and one input passed over, and
    // shown again.
    report.written.clear();
    report.skipped.push_back(Result::Failed("not an AAF database").About("noise.aaf"));
    session.ShowClosing(report, files::TextOfPath(Outputs()));

    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0].offered, (std::vector<ClosingChoice>{ClosingChoice::Ok, ClosingChoice::OpenFolder}));
    // The second entry reads "message" and not "closing": with OK as the single button the session
    // uses ShowMessage, and there is no choice to wait for.
    EXPECT_EQ(view.trace, (std::vector<std::string>{
                              "information closing: " + Closing("Successful conversion!", {"Wrote a.aaf: 2 charts"}),
                              "warning message: No chart was found in the listed files.\nPassed over noise.aaf: "
                              "not an AAF database"}));
}

}  // namespace

namespace {

// "Change..." shows the folder chosen on the row and remembers it; the runs
// write there, and the closing message names it and opens it.
TEST_F(Session, OutputFolderIsChosenShownRememberedAndOpened)
{
    FakeSettings settings;
    session.Begin(settings);
    EXPECT_EQ(view.output_folder, files::TextOfPath(Outputs())) << "the program's folder by default";
    // Neither of the two last folders exists, so choosing must not require the folder; it is made
    // by the run, together with its parent.
    const fs::path chosen = scratch.path() / "chosen" / "not yet there";
    view.chosen_folder.clear();
    session.ChangeOutputFolder();
    EXPECT_EQ(view.output_folder, files::TextOfPath(Outputs())) << "cancelled";
    view.chosen_folder = files::TextOfPath(chosen);
    session.ChangeOutputFolder();
    // Both dialogs start from the folder in use, the second one too, because the cancelled first
    // changed nothing.
    EXPECT_EQ(view.folder_dialogs, (std::vector<std::string>{"output from " + files::TextOfPath(Outputs()),
                                                             "output from " + files::TextOfPath(Outputs())}));
    EXPECT_EQ(view.output_folder, files::TextOfPath(chosen));
    EXPECT_EQ(session.OutputFolder(), files::TextOfPath(chosen));
    // The choice is in the settings as soon as it is made, without waiting for a run or for the
    // end of the session.
    EXPECT_EQ(settings.values[setting_names::kOutputFolder], files::TextOfPath(chosen));

    AddAaf("a.aaf", 2);
    // After this one choice the view answers OK, so the trace has the message, the opened folder
    // and the message again.
    view.closing_choices = {ClosingChoice::OpenFolder};
    session.Convert();

    EXPECT_EQ(CountAafRecords(chosen / "a.aaf"), 2) << "made with its parents";
    EXPECT_TRUE(FolderEntries(Outputs()).empty());
    EXPECT_EQ(view.trace,
              (std::vector<std::string>{
                  "information closing: " +
                      Closing("Successful conversion!", {"Wrote a.aaf: 2 charts"}, files::TextOfPath(chosen)),
                  "open folder: " + files::TextOfPath(chosen),
                  "information closing: " +
                      Closing("Successful conversion!", {"Wrote a.aaf: 2 charts"}, files::TextOfPath(chosen))}));

    // The next session starts with it.
    FakeView next_view;
    WindowSession next(next_view, kDefaultCodePage);
    next.SetProgramFolder(files::TextOfPath(Outputs()));
    next.Begin(settings);
    // The remembered folder takes precedence over the program's folder, although that one exists
    // and can be written.
    EXPECT_EQ(next_view.output_folder, files::TextOfPath(chosen));
}

// The expected entries include the two things laid down beforehand, an earlier output of a and an
// unrelated c, so they show what was kept as well as what was added.
struct EarlierCase {
    const char *name;
    int target;   // an item of the target group
    EarlierOutputsChoice answer;
    std::vector<std::string> expected;   // the output folder's entries after the run
    bool ran;
};

// The underscore at the end keeps the name apart from the EarlierOutputs type of the run settings.
class EarlierOutputs_ : public Session, public testing::WithParamInterface<EarlierCase> {};

// An edited output of an earlier run and a Morinus folder of one: asked about
// once, both named; Replace takes their places (the folder as a whole, its
// earlier chart gone), Keep both writes beside them, Cancel runs nothing.
TEST_P(EarlierOutputs_, AreReplacedOrKeptOnlyAsTheUserSays)
{
    const EarlierCase &earlier = GetParam();
    AddAaf("a.aaf", 2);
    AddAaf("b.aaf", 3);
    // Item 4 gives a folder for each input and item 1 a single .qck file, so the same test covers
    // both shapes of output.
    const bool to_morinus = earlier.target == 4;
    const std::string a_output = to_morinus ? "a" : "a.qck";
    if (to_morinus) {
        fs::create_directories(Outputs() / "a");
        WriteWholeFile(Outputs() / "a" / "Earlier Chart.hor", "edited");
    } else {
        WriteWholeFile(Outputs() / "a.qck", "edited");
    }
    // Lies in the output folder under a name this run does not give. It must be left out of the
    // question and still be there in every case, even after Replace.
    WriteWholeFile(Outputs() / (to_morinus ? "c" : "c.qck"), "not this run's");
    session.ChooseTarget(earlier.target);
    view.earlier_answer = earlier.answer;

    session.Convert();

    // Asked once for the whole run, before anything is written. The last line of the question
    // names a alone, because b has no earlier output.
    ASSERT_EQ(view.earlier_questions.size(), 1u);
    EXPECT_EQ(view.earlier_questions[0],
              files::TextOfPath(Outputs()) +
                  " holds outputs of an earlier run under the names this run gives. Replace them, or keep both and "
                  "give the new outputs \"_2\", \"_3\" ...? A folder is replaced as a whole.\n" +
                  (to_morinus ? "a (a folder)" : "a.qck"));
    EXPECT_EQ(FolderEntries(Outputs()), earlier.expected);
    // A cancelled question ends quietly: no run, and no closing message either.
    EXPECT_EQ(view.messages.size(), earlier.ran ? 1u : 0u);
    const fs::path earlier_output = Outputs() / a_output;
    const bool replaced = earlier.answer == EarlierOutputsChoice::Replace;
    if (to_morinus) {
        const std::vector<std::string> charts = FolderEntries(earlier_output);
        // Replace leaves the two new charts of a.aaf and nothing of the old folder. In the other
        // cases the earlier chart is alone in there, since Keep both writes its charts to a_2.
        EXPECT_EQ(charts.size(), replaced ? 2u : 1u);
        EXPECT_EQ(std::count(charts.begin(), charts.end(), "Earlier Chart.hor"), replaced ? 0 : 1);
    } else {
        EXPECT_EQ(ReadWholeFile(earlier_output) == "edited", !replaced);
    }
    if (earlier.ran) {
        // The name under which a's charts should now be found: the old one after Replace,
        // otherwise with "_2" put before the extension, or at the end of a folder's name.
        const std::string a_written = replaced ? a_output : a_output == "a" ? "a_2" : "a_2.qck";
        // The verb tells the two apart as well: an output that took an earlier one's place is
        // reported as "Replaced", a new one beside it as "Wrote".
        EXPECT_NE(view.messages[0].text.find((replaced ? "\nReplaced " : "\nWrote ") +
                                             (to_morinus ? a_written + " (a folder)" : a_written) + ": 2 charts"),
                  std::string::npos)
            << view.messages[0].text;
    }
    ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierOutputs_,
    testing::Values(
        EarlierCase{"FileReplaced", 1, EarlierOutputsChoice::Replace, {"a.qck", "b.qck", "c.qck"}, true},
        EarlierCase{"FileKeptBoth", 1, EarlierOutputsChoice::KeepBoth, {"a.qck", "a_2.qck", "b.qck", "c.qck"}, true},
        EarlierCase{"FileCancelled", 1, EarlierOutputsChoice::Cancel, {"a.qck", "c.qck"}, false},
        EarlierCase{"FolderReplaced", 4, EarlierOutputsChoice::Replace, {"a", "b", "c"}, true},
        EarlierCase{"FolderKeptBoth", 4, EarlierOutputsChoice::KeepBoth, {"a", "a_2", "b", "c"}, true},
        EarlierCase{"FolderCancelled", 4, EarlierOutputsChoice::Cancel, {"a", "c"}, false}),
    [](const testing::TestParamInfo<EarlierCase> &parameter) { return parameter.param.name; });

// A database inside a listed folder is an output of its own, and the
// question names an earlier one of its name too.
TEST_F(Session, TheQuestionNamesAnEarlierOutputOfAFoldersDatabase)
{
    const fs::path clients = Inputs() / "clients";
    fs::create_directories(clients);
    fs::copy_file(std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor", clients / "kovacs.hor");
    WriteWholeFile(clients / "klienci.aaf", NumberedAafCharts(2, "K"));
    session.AddFiles({files::TextOfPath(clients)});
    WriteWholeFile(Outputs() / "klienci.aaf", "edited");
    view.earlier_answer = EarlierOutputsChoice::KeepBoth;

    session.Convert();

    ASSERT_EQ(view.earlier_questions.size(), 1u);
    // Takes what follows the last line break, the place of the names. It is equal to klienci.aaf
    // alone, so clients.aaf, which is not in the way, was left out.
    EXPECT_EQ(view.earlier_questions[0].substr(view.earlier_questions[0].rfind('\n') + 1), "klienci.aaf");
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"clients.aaf", "klienci.aaf", "klienci_2.aaf"}));
    EXPECT_EQ(ReadWholeFile(Outputs() / "klienci.aaf"), "edited");
}

// The view would answer Cancel, so a question asked without need would show up twice, in the list
// of questions and as a missing output.
TEST_F(Session, NoQuestionWhereNothingIsInTheWay)
{
    AddAaf("a.aaf", 2);
    session.Convert();
    EXPECT_TRUE(view.earlier_questions.empty());
    EXPECT_EQ(FolderEntries(Outputs()), std::vector<std::string>{"a.aaf"});
}

// The options and the folder come back in the next session; what the
// settings hold in a form never written is left at its default.
TEST_F(Session, OptionsAreRememberedBetweenSessions)
{
    FakeSettings settings;
    session.Begin(settings);
    EXPECT_EQ(session.options().code_page, kDefaultCodePage);
    // Fixing is chosen without checking; the session adds the check before it keeps and stores the
    // options.
    view.options_chosen = WindowOptions{1253, true, true, false, true};
    session.EditOptions();
    EXPECT_TRUE(session.options().check_zones) << "fixing zones checks them";
    // The whole map is compared. All five options are written, switches as "1" when on, and there
    // is no output folder among them because none was chosen.
    EXPECT_EQ(settings.values, (std::map<std::string, std::string>{{"CheckZones", "1"},
                                                                   {"CodePage", "1253"},
                                                                   {"FixZones", "1"},
                                                                   {"ReportBesideOutputs", "1"},
                                                                   {"SkipDuplicates", "1"}}));

    FakeView next_view;
    // Started with page 1250, so 1253 below can only have come from the settings.
    WindowSession next(next_view, 1250);
    next.Begin(settings);
    EXPECT_EQ(next.options().code_page, 1253);
    EXPECT_TRUE(next.options().skip_duplicates);
    EXPECT_TRUE(next.options().report_beside_outputs);
    EXPECT_TRUE(next.options().check_zones);
    EXPECT_TRUE(next.options().fix_zones);

    FakeSettings odd;
    // Values of the wrong form: 437 is not among the code pages taken and "yes" is not how a
    // switch is written, so both fall back to their defaults. The last two are well formed but
    // contradict each other, and fixing wins. The session starts with 1251 to tell its own page
    // from the common default.
    odd.values = {{"CodePage", "437"}, {"SkipDuplicates", "yes"}, {"CheckZones", "0"}, {"FixZones", "1"}};
    FakeView odd_view;
    WindowSession odd_session(odd_view, 1251);
    odd_session.Begin(odd);
    EXPECT_EQ(odd_session.options().code_page, 1251);
    EXPECT_FALSE(odd_session.options().skip_duplicates);
    EXPECT_TRUE(odd_session.options().check_zones) << "fixing zones checks them";
}

// The options come in with the click already applied, and the second argument says which box was
// clicked. It has to: the first and third rows hold the same two values, yet ticking the one ends
// with both on and unticking the other with both off.
TEST(ZoneChoices, WritingFlaggedChartsChecksZones)
{
    struct Case {
        bool check, fix;
        ZoneChoice changed;
        bool check_after, fix_after;
    };
    const Case cases[] = {
        {false, true, ZoneChoice::FixZones, true, true},     // fix ticked: check ticked too
        {true, false, ZoneChoice::FixZones, true, false},    // fix unticked: the check stays
        {false, true, ZoneChoice::CheckZones, false, false}, // check unticked: fix unticked too
        {true, false, ZoneChoice::CheckZones, true, false},  // check ticked alone
    };
    for (const Case &c : cases) {
        WindowOptions options;
        options.check_zones = c.check;
        options.fix_zones = c.fix;
        const WindowOptions followed = FollowingZoneChoice(options, c.changed);
        EXPECT_EQ(followed.check_zones, c.check_after) << c.check << c.fix;
        EXPECT_EQ(followed.fix_zones, c.fix_after) << c.check << c.fix;
    }
}

// Abort takes clicks only during a run; the rest only at rest.
TEST_F(Session, AbortIsEnabledOnlyDuringARun)
{
    FakeSettings settings;
    // Set to the wrong state beforehand, so the false after Begin shows that the session itself
    // put the controls at rest.
    view.running = true;
    session.Begin(settings);
    EXPECT_FALSE(view.running);
    AddAaf("a.aaf", 30);
    bool running_at_input = false;
    // Reads the state from inside the run, the one place where it can be seen to be on; after
    // Convert it is off again.
    view.on_input = [&] { running_at_input = view.running; };
    session.Convert();
    EXPECT_TRUE(running_at_input);
    EXPECT_FALSE(view.running);
}

// The note is read from the files: Talmiron chart files only, not Morinus
// ones of the same extension nor databases.
TEST_F(Session, TalmironNoteOnlyWithTalmironFiles)
{
    FakeSettings settings;
    session.Begin(settings);
    EXPECT_FALSE(view.talmiron_note);
    AddAaf("a.aaf", 1);
    // The file has the same .hor extension as the Talmiron one listed next, so the note cannot go
    // by the name and has to look at the contents.
    session.AddFiles({KELMORA_TEST_DATA "/export_sample_anna.hor"});
    EXPECT_FALSE(view.talmiron_note) << "a Morinus chart file";
    session.AddFiles({KELMORA_TEST_DATA "/run_talmiron_a.hor"});
    EXPECT_TRUE(view.talmiron_note);
    // The position depends on how the test data's path sorts against the scratch folder's, so the
    // entry is searched for. Its removal must bring the note down again, which means the list is
    // looked at anew after each change.
    view.selected = static_cast<int>(std::find(session.entries().begin(), session.entries().end(),
                                               ListEntryForm(KELMORA_TEST_DATA "/run_talmiron_a.hor")) -
                                     session.entries().begin());
    session.RemoveSelectedFile();
    EXPECT_FALSE(view.talmiron_note);
}

TEST_F(Session, AddFolderListsTheFolderChosen)
{
    view.chosen_folder.clear();
    session.AddFolder();
    EXPECT_TRUE(session.entries().empty());
    view.chosen_folder = files::TextOfPath(Inputs());
    session.AddFolder();
    EXPECT_EQ(session.entries(), Entries{ListEntryForm(files::TextOfPath(Inputs()))});
    // The dialog was opened twice, both times without a starting folder. The first was cancelled
    // and must not have added an empty entry.
    EXPECT_EQ(view.folder_dialogs, (std::vector<std::string>{"input from ", "input from "}));
}

// A message names at most a dozen outputs, then how many more there are.
TEST(ClosingMessageText, ListsADozenOutputsAtMost)
{
    RunReport report;
    report.started = true;
    for (int output = 1; output <= 20; ++output)
        report.written.push_back({"out/" + std::to_string(output) + ".aaf", 1, output == 2});
    const std::vector<std::string> lines = Split(ClosingMessage(report, "out"), "\n");
    ASSERT_EQ(lines.size(), 2u + 12u);
    EXPECT_EQ(lines[1], "The converted files are in out:");
    EXPECT_EQ(lines[2], "Wrote 1.aaf: 1 chart");
    EXPECT_EQ(lines[3], "Replaced 2.aaf: 1 chart");
    EXPECT_EQ(lines[12], "Wrote 11.aaf: 1 chart");
    EXPECT_EQ(lines[13], "and 9 more");
}

}  // namespace
