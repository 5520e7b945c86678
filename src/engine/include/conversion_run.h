#pragma once
// The conversion run: reads every chart of the listed inputs into the output
// store of the chosen target and writes the output units. It knows nothing of
// windows or terminals; what happens at its fixed points goes through
// RunObserver, which the window and the command line implement.

#include <string>
#include <utility>
#include <vector>

#include "code_page.h"
#include "output_names.h"
#include "result.h"
#include "review.h"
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
    // A chart that duplicates one written before into the same output is
    // left out; without it, only reported.
    bool skip_duplicates = false;
    // Each chart's offset checked against the time-zone database, and on
    // request a flagged chart written with the zone of its place.
    ZoneChecking zone_checking = ZoneChecking::Off;
    // Every finding is kept with its chart, for a report; without it, only
    // their counts.
    bool keep_findings = false;
    // Where the run writes the report of its findings as it finds them;
    // none when empty.
    std::string report_path;
    // An output of an earlier run of a unit's name is replaced, or kept
    // beside the new one ("_2", "_3" ...); a Morinus folder is replaced as a
    // whole, never written into.
    EarlierOutputs earlier_outputs = EarlierOutputs::Replace;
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
    bool replaced = false;   // of an earlier run
};

struct RunReport {
    bool started = false;   // false: empty list, nothing done, nothing to show
    bool aborted = false;
    std::vector<WrittenOutput> written;
    std::vector<Result> failed;    // the outputs not written (the report among them), each with its reason
    std::vector<Result> skipped;   // the inputs passed over, as their readers said why
    // Charts read from Morinus files with a character that the code page
    // cannot hold, written "?".
    int charts_with_lost_characters = 0;
    // Why the zones were not checked, though asked for: a zone of the
    // time-zone data could not be read.
    Result zone_check_failure;
    int code_page = kDefaultCodePage;
    // What the target could not keep, doubtful input and duplicates. They
    // never make a run fail.
    RunFindings findings;
    // The report of the findings, when it was written; the one asked for,
    // left as it was, when the run was aborted.
    std::string report_path;
    std::string report_not_written;

    // Every input read and every output written.
    bool Succeeded() const { return !aborted && failed.empty() && skipped.empty() && zone_check_failure; }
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

// How a run ends, in the lines both windows and the command line show.
struct RunClosing {
    // "Successful conversion!", "Conversion aborted!" with what was written
    // before, what was written ("Wrote 3 charts into 2 outputs.") or that no
    // chart was found; empty for a run that never started.
    std::string headline;
    // "Wrote PATH: 3 charts" or "Replaced PATH: 3 charts", one for each
    // output.
    std::vector<std::string> written;
    // That Morinus charts lost characters to the code page, then one line
    // for each output not written and each input passed over, with its
    // reason.
    std::vector<std::string> warnings;
    // A line for each kind of finding, with its count; of an aborted run,
    // only those of the charts written.
    std::vector<std::string> findings;
};

RunClosing ClosingOf(const RunReport &report);

// The window's closing message: the headline, then the warnings, then the
// findings.
std::string FinalMessage(const RunReport &report);
