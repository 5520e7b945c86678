#pragma once
// The conversion run: reads every chart of the listed inputs into the output
// store of the chosen target and writes the output units. It knows nothing of
// windows or terminals; what happens at its fixed points goes through
// RunObserver, which the window and the command line implement.

#include <string>
#include <utility>
#include <vector>

#include "code_page.h"
#include "targets.h"
#include "unit_number.h"

class AAF;
class QCK;

enum class Mode { SeparateFiles = 0, AllInOne = 1 };

struct RunSettings {
    Target target = Target::Aaf;
    Mode mode = Mode::SeparateFiles;
    std::string output_folder;
    int code_page = kDefaultCodePage;   // of the texts; see code_page.h
};

// The run's fixed points, in the order the run reaches them.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // Show the record counter.
    virtual void ShowCounter(int counter) = 0;
    // Let the front end handle pending events: an Abort click lands here.
    virtual void ProcessPendingEvents() = 0;
    // Entry `index` of the list is being converted (pass 2 selects it).
    virtual void SelectEntry(int index) = 0;
    // The run's whole chart count so far and the list entry under way (-1
    // before the first), given just before each ShowCounter; for front ends
    // that show progress over all units.
    virtual void ShowProgress(long long /*charts_in_run*/, int /*entry_index*/) {}
};

struct WrittenOutput {
    std::string path;
    int charts = 0;
};

struct FailedOutput {
    std::string path;
    std::string reason;   // the system's error text
};

struct SkippedInput {
    std::string path;
    std::string reason;   // as its reader gave it: not readable, not of its format ...
};

struct RunReport {
    bool started = false;   // false: empty list, nothing done, nothing to show
    bool aborted = false;
    std::vector<WrittenOutput> written;
    std::vector<FailedOutput> failed;
    std::vector<SkippedInput> skipped;
    // Charts read from Morinus files with a character that the code page
    // cannot hold, written "?".
    int charts_with_lost_characters = 0;
    int code_page = kDefaultCodePage;

    // Every input read and every output written.
    bool Succeeded() const { return !aborted && failed.empty() && skipped.empty(); }
    bool ConvertedNothing() const { return written.empty() && failed.empty(); }
};

// One run over a list of inputs with the four stores the front end owns.
class ConversionRun {
public:
    ConversionRun(AAF &output_aaf, QCK &output_qck, AAF &input_aaf, QCK &input_qck);

    // Pass 1 reads the chart files (.hor: Talmiron or Morinus), pass 2 the
    // AAF and QCK files and the folders of chart files, each in list order. `abort_flag` is the front end's Abort flag: cleared at the
    // start, tested after every record.
    RunReport Run(const std::vector<std::string> &list, const RunSettings &settings,
                  RunObserver &observer, bool &abort_flag);

    // Ends a run under way as Abort does; for a window that is being closed.
    void RequestStop() { stop_requested_ = true; }
    bool running() const { return running_; }

    // The source of the unit numbers' local time; tests fix it.
    void SetClock(DayCountClock clock) { clock_ = std::move(clock); }

private:
    AAF &output_aaf_;
    QCK &output_qck_;
    AAF &input_aaf_;
    QCK &input_qck_;
    bool stop_requested_ = false;
    bool running_ = false;
    DayCountClock clock_ = CurrentLocalDayCount;
};

// One line for each output not written and each input passed over, with its
// reason: "Could not write PATH: REASON", "Passed over PATH: REASON".
std::vector<std::string> ProblemLines(const RunReport &report);

// The warning that Morinus charts lost characters to the code page, or
// nothing: "2 charts held characters that code page 1250 cannot hold; each
// was written as "?"."
std::string LostCharactersLine(const RunReport &report);

// The text of the run's closing message: "Successful conversion!",
// "Conversion aborted!", or a warning that says what was written (or that no
// chart was found); then the lost characters and the problem lines.
std::string FinalMessage(const RunReport &report);
