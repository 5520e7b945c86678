#pragma once
// What both windows do, written once: the window session with its options
// and what is remembered of them, the output folder, the findings table and
// the chart viewer's session. A window is a thin view over it.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encodings.h"
#include "engine.h"
#include "files.h"
#include "review.h"

// ==========================================================================
// The findings table
// ==========================================================================

// What both findings dialogs show of a run's findings: the rows of the kinds
// chosen that hold the text searched for, in the order of the column clicked.
// A dialog draws its table, asks here for the cells it shows and forwards
// the user's choices; no window library is known here.

// The choices of the dialog's kind list, in their order.
enum class FindingsShown { All, NotKept, OtherForm, Checks, Zones, Duplicates };
constexpr int kFindingsShownCount = 6;

class FindingsTable {
public:
    // `findings` must outlive the table.
    explicit FindingsTable(const RunFindings &findings);

    void Show(FindingsShown shown);
    // Rows holding `text` (UTF-8) in a cell, in any letter case; all for an
    // empty text.
    void Search(const std::string &text);
    // A click on the header of `column`: ascending, or the other way round
    // when the rows are sorted by it already. Rows that compare equal keep
    // the order they had, so a sort by name and then by input lists each
    // input's findings by name; records compare as numbers.
    void SortBy(int column);

    size_t row_count() const { return rows_.size(); }
    // The cell of the `row`th row shown: the report's columns, but the input
    // as its file name, the folder being the path's (InputPath).
    std::string Cell(size_t row, int column) const;
    const std::string &InputPath(size_t row) const;
    int sort_column() const { return sort_column_; }
    bool sort_descending() const { return sort_descending_; }

    // How many findings a choice of the kind list shows, search aside.
    long long CountOf(FindingsShown shown) const;
    // The choice's item in the kind list, with that count: "Duplicates (4)".
    std::string ShownItem(FindingsShown shown) const;
    // "6 of 12 findings" under the table.
    std::string CountLine() const;

private:
    void Refill();
    std::string Column(size_t detail, int column) const;

    const RunFindings &findings_;
    FindingsShown shown_ = FindingsShown::All;
    std::string search_;   // lower-cased
    int sort_column_ = -1;
    bool sort_descending_ = false;
    // Every finding in the present order, and those of them shown, as
    // indices into findings_.details().
    std::vector<size_t> order_;
    std::vector<size_t> rows_;
};

// ==========================================================================
// The options and what is remembered of them
// ==========================================================================

// The choices of the windows' Options dialog, what they make of a window
// run's settings, and how a window keeps them, with its output folder,
// between sessions.

struct WindowOptions {
    int code_page = kDefaultCodePage;   // of the texts of the inputs
    bool skip_duplicates = false;
    // The run writes the report of its findings into the output folder.
    bool report_beside_outputs = false;
    // Zones checked against the time-zone database, in runs and viewers;
    // fixing zones checks them too.
    bool check_zones = false;
    bool fix_zones = false;
};

// The report's name in the output folder; a later run replaces it.
inline constexpr char kReportFileName[] = "kelmora-findings.csv";

// The settings of a window run into `output_folder` under `options`. A window
// keeps every finding, for the closing message's details and report, and
// replaces an earlier run's output only when asked to.
RunSettings WindowRunSettings(const WindowOptions &options, Target target, Mode mode,
                              const std::string &output_folder);

// How a chart viewer reads its input under `options`.
ListingSettings ViewerSettings(const WindowOptions &options);

// The two zone choices of the dialog after the user changed one of them:
// writing flagged charts with the zone of their place checks zones, so
// ticking it ticks the check, and unticking the check unticks it.
enum class ZoneChoice { CheckZones, FixZones };
WindowOptions FollowingZoneChoice(WindowOptions options, ZoneChoice changed);

// Where a window keeps what it remembers between sessions: QSettings on
// Linux, the registry under HKEY_CURRENT_USER on Windows. Values are UTF-8
// texts, paths among them.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Nothing when the value was never written.
    virtual std::optional<std::string> Read(const char *name) const = 0;
    virtual void Write(const char *name, const std::string &value) = 0;
};

// The value names, as the registry and the uninstaller read them.
namespace setting_names {
inline constexpr char kOutputFolder[] = "OutputFolder";
inline constexpr char kCodePage[] = "CodePage";
inline constexpr char kSkipDuplicates[] = "SkipDuplicates";
inline constexpr char kReportBesideOutputs[] = "ReportBesideOutputs";
inline constexpr char kCheckZones[] = "CheckZones";
inline constexpr char kFixZones[] = "FixZones";
}  // namespace setting_names

// The options `store` remembers; `defaults` for those it does not, or holds
// in a form this program never wrote.
WindowOptions RememberedOptions(const SettingsStore &store, const WindowOptions &defaults);
void RememberOptions(SettingsStore &store, const WindowOptions &options);

// ==========================================================================
// The output folder
// ==========================================================================

// The folder the window writes into: the one the user chose, or by default
// the folder of the program, as users of the original expect, or, where that
// folder cannot be written (an installed program), the sub-folder "Kelmora"
// of the user's documents folder.

// The default folder; nothing is made yet.
std::string DefaultOutputFolder(const std::string &program_folder, const std::string &documents_folder);

// Makes `folder` with the parents it lacks (a documents folder that is
// missing too) when it is not there; the system's reason where it cannot.
Result MakeOutputFolder(const std::string &folder);

// ==========================================================================
// The chart viewer's session
// ==========================================================================

// What the chart viewers of the Qt and the Win32 window share: the entry
// they show, its reading in the background, the title, the note under the
// table and the order of the rows. A viewer draws its table, asks here for
// the cells it shows, forwards header clicks, and polls at its timer; no
// window library is known here.

class ListingJob;

// The viewer's first size, in pixels at 96 dots per inch, and how often it
// asks whether the reading has finished.
constexpr int kChartViewerWidth = 960;
constexpr int kChartViewerHeight = 540;
constexpr int kChartViewerPollMilliseconds = 50;
// The table's font, Arial in pixels, and the room beside each cell's text.
constexpr int kChartViewerFontPixels = 13;
constexpr int kChartViewerCellPadding = 12;
// No column is sized wider than this by its cells: notes can run to pages.
constexpr int kChartViewerWidestColumn = 400;

// The viewer as the session sees it.
class ChartViewerView {
public:
    virtual ~ChartViewerView() = default;
    virtual void ShowTitle(const std::string &title) = 0;
    // The table now holds `rows` rows, each cell to be asked for again.
    virtual void ShowRows(size_t rows) = 0;
    // The line under the table: the input with its encoding and count, or
    // why it was passed over.
    virtual void ShowNote(const std::string &note) = 0;
    // The header marks the column the rows are sorted by.
    virtual void ShowSortColumn(int column, bool descending) = 0;
};

class ChartViewerSession {
public:
    // Starts reading `entry` (a file or a folder of the list) as `settings`
    // say.
    ChartViewerSession(ChartViewerView &view, const std::string &entry, const ListingSettings &settings);
    // Stops a reading still under way.
    ~ChartViewerSession();
    ChartViewerSession(const ChartViewerSession &) = delete;
    ChartViewerSession &operator=(const ChartViewerSession &) = delete;

    // At the viewer's timer: shows the charts once they are read. True while
    // the reading goes on.
    bool Poll();
    bool reading() const { return job_ != nullptr; }

    // A click on the header of `column`: ascending, or the other way round
    // when the rows are sorted by it already.
    void SortBy(int column);

    size_t row_count() const { return listing_.row_count(); }
    // The rows a viewer sizes its columns by when it first shows them, so
    // that no cell is cut, the largest record number among them.
    std::vector<size_t> RowsToMeasure() const { return listing_.RowsToMeasure(); }
    std::string Cell(size_t row, int column) const;
    static int column_count() { return kListingColumnCount; }
    static const char *ColumnTitle(int column);

private:
    void ShowListing();

    ChartViewerView &view_;
    std::string file_name_;
    std::unique_ptr<ListingJob> job_;
    ChartListing listing_;
    int sort_column_ = -1;
    bool sort_descending_ = false;
};

// ==========================================================================
// The window session
// ==========================================================================

// What the Qt and the Win32 window share: the file list and its rules, the
// output folder, the settings of a run and what is remembered of them, the
// four chart stores, the run with its progress, Abort and a close asked for
// during it, the question before an earlier run's outputs are replaced, and
// the closing message with the run's outputs and findings.
// A window draws its controls, forwards the user's actions here and shows
// what the session tells its WindowView; no window library is known here.

class AAF;
class QCK;
class RunProgress;

enum class MessageKind { Information, Warning };

// The buttons of the message that closes a run, as far as it offers them.
enum class ClosingChoice { Ok, OpenFolder, Details, SaveReport };

// The answers to the question before a run writes over an earlier run's
// outputs, in the order of their buttons.
enum class EarlierOutputsChoice { Replace, KeepBoth, Cancel };

// What a folder is chosen for.
enum class FolderPurpose { Input, Output };

// The window as the session sees it.
class WindowView {
public:
    virtual ~WindowView() = default;
    // The list shows `entries` in their order, none selected.
    virtual void ShowEntries(const std::vector<std::string> &entries) = 0;
    // The list drops the entry at `index`; the others keep their places.
    virtual void RemoveEntry(int index) = 0;
    // The entry the user selected, -1 when none is.
    virtual int SelectedEntry() const = 0;
    // Selects the entry at `index`; -1 selects none.
    virtual void SelectEntry(int index) = 0;
    // During a run only Abort takes clicks; at rest every control but Abort.
    virtual void ShowRunning(bool running) = 0;
    // The counter of the charts converted, and the progress bar in
    // thousandths of the run.
    virtual void ShowProgress(long long charts, int thousandths) = 0;
    // The note that the Talmiron chart files become one database.
    virtual void ShowTalmironNote(bool shown) = 0;
    // The row under the list: where the outputs go.
    virtual void ShowOutputFolder(const std::string &folder) = 0;
    // At every fixed point of a run: events the window posted to itself.
    virtual void DeliverPostedEvents() = 0;
    // At the screen's pace during a run: the user's input, Abort and a close
    // included. False when the program is ending, which stops the run.
    virtual bool ProcessInput() = 0;
    // A warning with the buttons Yes and No; true only for Yes.
    virtual bool AskYesNo(const std::string &question) = 0;
    // A message with a single OK button.
    virtual void ShowMessage(MessageKind kind, const std::string &text) = 0;
    // The folder dialog, starting at `start`; the folder chosen, empty when
    // cancelled.
    virtual std::string ChooseFolder(FolderPurpose purpose, const std::string &start) = 0;
    // The question before a run writes over outputs of an earlier run, with
    // the buttons Replace, Keep both and Cancel; closing it is Cancel.
    virtual EarlierOutputsChoice AskAboutEarlierOutputs(const std::string &question) = 0;
    // The Options dialog, showing `options`; true for OK, with the user's
    // choices left in `options`.
    virtual bool EditOptions(WindowOptions &options) = 0;
    // The message that closes a run, with the buttons `offered` (OK first);
    // the button pressed (closing it is OK).
    virtual ClosingChoice AskClosingChoice(MessageKind kind, const std::string &text,
                                           const std::vector<ClosingChoice> &offered) = 0;
    // The findings dialog: a table of every finding kept, with its chart.
    virtual void ShowFindings(const RunFindings &findings) = 0;
    // The save dialog of the report, starting at `suggested`; the path
    // chosen, empty when cancelled.
    virtual std::string AskReportPath(const std::string &suggested) = 0;
    // The desktop's file manager (Explorer on Windows) on `folder`.
    virtual void OpenFolder(const std::string &folder) = 0;
    // Closes the window: a close held back until the run stopped.
    virtual void Close() = 0;
    // Opens a chart viewer (its session above) on `entry`, read as
    // `settings` say.
    virtual void OpenChartViewer(const std::string &entry, const ListingSettings &settings) = 0;
};

class WindowSession : private RunObserver {
public:
    using PaceClock = std::function<std::chrono::steady_clock::time_point()>;

    // `code_page` is the one of the texts of the inputs until the options
    // or the remembered settings change it. Throws std::bad_alloc when a
    // store cannot be created.
    WindowSession(WindowView &view, int code_page);
    ~WindowSession() override;
    WindowSession(const WindowSession &) = delete;
    WindowSession &operator=(const WindowSession &) = delete;

    // By default outputs go to the program's folder; where it cannot be
    // written, to "Kelmora" in the documents folder.
    void SetProgramFolder(const std::string &folder) { program_folder_ = folder; }
    void SetDocumentsFolder(const std::string &folder) { documents_folder_ = folder; }
    // The source of the counter's pacing; tests fix it.
    void SetPaceClock(PaceClock clock) { pace_clock_ = std::move(clock); }

    // Once the window is made: takes the options and the output folder that
    // `settings` remembers, keeps them there when they change, and shows
    // the window at rest. `settings` outlives the session.
    void Begin(SettingsStore &settings);

    // The program's arguments, its own name first: the files and folders
    // named after it start in the list, by the list's rules, as if chosen in
    // the open dialog (a file manager opening chart files with Kelmora).
    void StartWith(const std::vector<std::string> &arguments);

    // The user's actions.
    void AddFiles(const std::vector<std::string> &paths);
    // "Add folder...": the folder chosen is listed, standing for its chart
    // files.
    void AddFolder();
    // False, and nothing added, during a run or when nothing was dropped.
    bool DropFiles(const std::vector<std::string> &paths);
    void RemoveSelectedFile();
    void ClearList();
    // "Change..." beside the output folder.
    void ChangeOutputFolder();
    // Items of the target and the mode groups, in their order.
    void ChooseTarget(int item) { target_item_ = item; }
    void ChooseMode(int item) { mode_item_ = item; }
    // The Options dialog; its choices hold for the runs that follow.
    void EditOptions();
    void Convert();
    // Only a run is stopped: Abort takes clicks only during one.
    void Abort()
    {
        if (running())
            abort_requested_ = true;
    }
    // A double click or Enter on the list: the selected entry opens in a
    // chart viewer; nothing during a run or with none selected.
    void ViewSelectedEntry();
    // True when the window may close now, its stores released. During a run
    // the user is asked first; on Yes the run is stopped and the view closed
    // once it has returned.
    bool RequestClose();

    // The message that closes `report`'s run into `folder`; with findings,
    // shown again after their details or their report until OK, and after
    // the folder was opened.
    void ShowClosing(const RunReport &report, const std::string &folder);

    const std::vector<std::string> &entries() const { return entries_; }
    int target_item() const { return target_item_; }
    int mode_item() const { return mode_item_; }
    int code_page() const { return options_.code_page; }
    const WindowOptions &options() const { return options_; }
    // The folder the next run writes into.
    std::string OutputFolder() const;
    bool abort_requested() const { return abort_requested_; }
    bool running() const { return run_ && run_->running(); }
    // False once the window has closed.
    bool holds_stores() const { return run_ != nullptr; }

private:
    // RunObserver
    void ShowCounter(int counter) override;
    void ProcessPendingEvents() override;
    void SelectEntry(int index) override;
    void ShowProgress(long long charts_in_run, int entry_index) override;

    void ReleaseStores();
    void ListChanged();
    // Asks before an earlier run's outputs are replaced; false for Cancel.
    bool DecideOnEarlierOutputs(RunSettings &settings);
    int ProgressNow();
    void SaveReport(const RunFindings &findings, const std::string &folder);

    WindowView &view_;
    std::unique_ptr<AAF> output_aaf_;
    std::unique_ptr<QCK> output_qck_;
    std::unique_ptr<AAF> input_aaf_;
    std::unique_ptr<QCK> input_qck_;
    std::unique_ptr<ConversionRun> run_;
    std::vector<std::string> entries_;
    std::string program_folder_;
    std::string documents_folder_;
    // The folder the user chose; empty for the default.
    std::string chosen_output_folder_;
    SettingsStore *settings_ = nullptr;
    int target_item_ = 0;
    int mode_item_ = 0;
    WindowOptions options_;
    bool abort_requested_ = false;
    bool close_requested_ = false;
    // The run under way: its charts so far, the entry and how far it is.
    long long charts_in_run_ = 0;
    int entry_index_ = -1;
    long long charts_at_entry_ = 0;
    std::unique_ptr<RunProgress> progress_;
    PaceClock pace_clock_ = std::chrono::steady_clock::now;
    std::chrono::steady_clock::time_point input_processed_{};
};

// The entry selected once entry `removed` has been deleted from a list that
// now holds `remaining` entries: the one now at the same place, or the new
// last one; -1 when nothing was selected or the list is empty.
int SelectionAfterRemoval(int removed, int remaining);

// The text of the message that closes a run into `folder`: its headline, the
// folder with each output and its count, then what went wrong and the
// counts of the findings.
std::string ClosingMessage(const RunReport &report, const std::string &folder);

// The question before a run writes over `in_the_way`, outputs of an earlier
// run in `folder`.
std::string EarlierOutputsMessage(const std::string &folder, const std::vector<std::string> &in_the_way);
