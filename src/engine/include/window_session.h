#pragma once
// What the Qt and the Win32 window share: the file list and its rules, the
// output folder, the settings of a run and what is remembered of them, the
// four chart stores, the run with its progress, Abort and a close asked for
// during it, the question before an earlier run's outputs are replaced, and
// the closing message with the run's outputs and findings.
// A window draws its controls, forwards the user's actions here and shows
// what the session tells its WindowView; no window library is known here.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conversion_run.h"
#include "output_folder.h"
#include "window_options.h"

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
    // Opens a chart viewer (see chart_viewer_session.h) on `entry`, read as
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
