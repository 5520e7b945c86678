#include "conversion_run.h"

#include <cstddef>
#include <cstring>

#include "aaf.h"
#include "file_layer.h"
#include "file_list.h"
#include "letter_case.h"
#include "output_names.h"
#include "qck.h"
#include "talmiron_reader.h"

namespace {

const char *ExtensionOf(Target target)
{
    switch (target) {
    case Target::Aaf: return ".aaf";
    case Target::Qck: return ".qck";
    case Target::Num: return ".num";
    case Target::Csv: return ".csv";
    case Target::Hor: return "";
    }
    return "";
}

// Why an input that its reader refused was passed over: the system's reason
// when the file cannot be read at all, else the format it lacks.
std::string RefusalReason(const std::string &path, const char *not_of_format)
{
    if (files::DirectoryExists(path.c_str()))
        return "not readable: it is a folder";
    files::InputFile file;
    if (!file.Open(path.c_str()))
        return "not readable: " + file.error();
    return not_of_format;
}

// A text member up to its NUL, cut like CopyTextField, without copying the
// unused room behind it.
template <size_t Size>
void CopyText(const char (&from)[Size], char (&to)[Size])
{
    const size_t length = strnlen(from, Size - 1);
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// A Chart is over a kilobyte, mostly room behind the names; per chart only
// the texts themselves and the numbers after them are copied.
constexpr size_t kChartNumbersStart = offsetof(Chart, clock_time);
static_assert(kChartNumbersStart == 4 * kChartTextSize, "the texts lead the chart");

void CopyChartMembers(const Chart &from, Chart &to)
{
    CopyText(from.surname, to.surname);
    CopyText(from.forename, to.forename);
    CopyText(from.place, to.place);
    CopyText(from.country, to.country);
    std::memcpy(reinterpret_cast<char *>(&to) + kChartNumbersStart,
                reinterpret_cast<const char *>(&from) + kChartNumbersStart,
                sizeof(Chart) - kChartNumbersStart);
}

// The chart members both stores hold travel together; `notes` only from AAF
// to AAF. A chart from a QCK file must not keep the note of an earlier chart.
void CopyChart(const AAF &from, AAF &to)
{
    CopyChartMembers(from, to);
    CopyText(from.notes, to.notes);
}

void CopyChart(const AAF &from, QCK &to)
{
    CopyChartMembers(from, to);
}

void CopyChart(const QCK &from, AAF &to)
{
    CopyChartMembers(from, to);
    to.notes[0] = '\0';
}

void CopyChart(const QCK &from, QCK &to)
{
    CopyChartMembers(from, to);
}

// The state of one run: the record counter, the unit under way and the report.
class RunState {
public:
    RunState(AAF &output_aaf, QCK &output_qck, const std::vector<std::string> &list,
             const RunSettings &settings, RunObserver &observer, bool &abort_flag,
             const bool &stop_requested, const DayCountClock &clock)
        : output_aaf_(output_aaf), output_qck_(output_qck), settings_(settings),
          observer_(observer), abort_flag_(abort_flag), stop_requested_(stop_requested),
          clock_(clock), names_(list)
    {
    }

    RunReport &report() { return report_; }
    bool separate_files() const { return settings_.mode == Mode::SeparateFiles; }
    bool to_qck() const { return settings_.target == Target::Qck; }
    int counter() const { return counter_; }

    void Start()
    {
        report_.started = true;
        abort_flag_ = false;
        output_aaf_.Clear();
        output_qck_.Clear();
        output_aaf_.code_page = settings_.code_page;
        ShowCounter();
    }

    // Shows the counter and lets the front end handle its events.
    void ShowCounter()
    {
        observer_.ShowProgress(charts_in_run_, entry_index_);
        observer_.ShowCounter(counter_);
        observer_.ProcessPendingEvents();
    }

    void EnterEntry(int index) { entry_index_ = index; }

    // Appends the chart of the output store and takes the progress step;
    // false when Abort (or a stop request) ends the run.
    template <typename Store>
    bool AppendAndStep(Store &store)
    {
        if (store.AppendRecord())
            ++unit_charts_;
        else
            ++unit_charts_lost_;
        // Tested before it is raised: the counter shows the records appended
        // before the latest one, 0 after the first.
        if (counter_ % 10 == 0)
            ShowCounter();
        ++counter_;
        ++charts_in_run_;
        if (abort_flag_ || stop_requested_) {
            report_.aborted = true;
            return false;
        }
        return true;
    }

    void PassOver(const std::string &path, const std::string &reason)
    {
        report_.skipped.push_back({path, reason});
    }

    // Writes the unit under way and empties the output store.
    void SaveUnit(const std::string &name)
    {
        if (unit_charts_ == 0 && unit_charts_lost_ == 0) {
            ClearOutputStore();
            return;
        }
        const std::string path = names_.Claim(settings_.output_folder, name, ExtensionOf(settings_.target));
        if (unit_charts_ > 0) {
            const Result saved = SaveOutputStore(path);
            if (saved)
                report_.written.push_back({path, unit_charts_});
            else
                report_.failed.push_back({path, saved.reason()});
        }
        ClearOutputStore();
        if (unit_charts_lost_ > 0) {
            report_.failed.push_back(
                {path, std::to_string(unit_charts_lost_) + " charts left out: out of memory"});
        }
        unit_charts_ = 0;
        unit_charts_lost_ = 0;
    }

    std::string NumberedName(const char *prefix) const
    {
        return prefix + std::to_string(UnitNumber(clock_()));
    }

    void ResetCounter() { counter_ = 0; }

private:
    Result SaveOutputStore(const std::string &path)
    {
        bool saved = false;
        switch (settings_.target) {
        case Target::Aaf: saved = output_aaf_.SaveAaf(path.c_str()); break;
        case Target::Qck: saved = output_qck_.SaveQck(path.c_str()); break;
        case Target::Num: saved = output_aaf_.SaveNum(path.c_str()); break;
        case Target::Csv: saved = output_aaf_.SaveCsv(path.c_str()); break;
        case Target::Hor: saved = output_aaf_.SaveHor(path.c_str()); break;
        }
        if (saved)
            return Result();
        return Result::Failed(settings_.target == Target::Qck ? output_qck_.last_error : output_aaf_.last_error);
    }

    void ClearOutputStore()
    {
        if (settings_.target == Target::Qck)
            output_qck_.Clear();
        else
            output_aaf_.Clear();
    }

    AAF &output_aaf_;
    QCK &output_qck_;
    const RunSettings &settings_;
    RunObserver &observer_;
    bool &abort_flag_;
    const bool &stop_requested_;
    const DayCountClock &clock_;
    OutputNames names_;
    RunReport report_;
    int counter_ = 0;
    long long charts_in_run_ = 0;
    int entry_index_ = -1;
    int unit_charts_ = 0;
    int unit_charts_lost_ = 0;
};

// Clears the front end's "run under way" state however the run ends.
class RunningScope {
public:
    explicit RunningScope(bool &running) : running_(running) { running_ = true; }
    ~RunningScope() { running_ = false; }
    RunningScope(const RunningScope &) = delete;
    RunningScope &operator=(const RunningScope &) = delete;

private:
    bool &running_;
};

template <typename Input, typename Output>
bool ConvertRecords(Input &input, Output &output, RunState &state)
{
    do {
        input.ParseRecord();
        CopyChart(input, output);
        if (!state.AppendAndStep(output))
            return false;
    } while (input.NextRecord());
    return true;
}

// Pass 1: the Talmiron files, each one chart decoded straight into the
// output store. False when the run was stopped.
bool ConvertTalmironFiles(const std::vector<std::string> &list, AAF &output_aaf, QCK &output_qck,
                          RunState &state)
{
    const bool to_qck = state.to_qck();
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string &path = list[i];
        if (LowerAscii(EntryExtension(path)) != ".hor")
            continue;
        state.EnterEntry(static_cast<int>(i));
        const bool read = to_qck ? ReadTalmironChart(path.c_str(), output_qck)
                                 : ReadTalmironChart(path.c_str(), output_aaf);
        if (!read) {
            state.PassOver(path, RefusalReason(path, "not a Talmiron chart file"));
            continue;
        }
        const bool going_on = to_qck ? state.AppendAndStep(output_qck) : state.AppendAndStep(output_aaf);
        if (!going_on)
            return false;
    }
    state.ShowCounter();
    if (state.separate_files() && state.counter() > 0) {
        state.SaveUnit(state.NumberedName("talmiron"));
        state.ResetCounter();
    }
    return true;
}

// Pass 2: the AAF and QCK databases in list order, record by record. False
// when the run was stopped.
bool ConvertDatabases(const std::vector<std::string> &list, AAF &output_aaf, QCK &output_qck, AAF &input_aaf,
                      QCK &input_qck, RunState &state, RunObserver &observer)
{
    const bool to_qck = state.to_qck();
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string &path = list[i];
        const std::string extension = LowerAscii(EntryExtension(path));
        const bool is_aaf = extension == ".aaf";
        if (!is_aaf && extension != ".qck") {
            if (extension != ".hor")
                state.PassOver(path, "unknown extension");
            continue;
        }
        const bool loaded = is_aaf ? input_aaf.Load(path.c_str()) : input_qck.Load(path.c_str());
        if (!loaded) {
            state.PassOver(path, RefusalReason(path, is_aaf ? "not an AAF database" : "not a QCK database"));
            continue;
        }
        state.EnterEntry(static_cast<int>(i));
        observer.SelectEntry(static_cast<int>(i));
        bool going_on = false;
        if (is_aaf)
            going_on = to_qck ? ConvertRecords(input_aaf, output_qck, state)
                              : ConvertRecords(input_aaf, output_aaf, state);
        else
            going_on = to_qck ? ConvertRecords(input_qck, output_qck, state)
                              : ConvertRecords(input_qck, output_aaf, state);
        if (!going_on)
            return false;
        state.ShowCounter();
        if (state.separate_files()) {
            state.SaveUnit(UnitNameOfInput(path));
            state.ResetCounter();
        }
    }
    return true;
}

}  // namespace

ConversionRun::ConversionRun(AAF &output_aaf, QCK &output_qck, AAF &input_aaf, QCK &input_qck)
    : output_aaf_(output_aaf), output_qck_(output_qck), input_aaf_(input_aaf), input_qck_(input_qck)
{
}

RunReport ConversionRun::Run(const std::vector<std::string> &list, const RunSettings &settings,
                             RunObserver &observer, bool &abort_flag)
{
    if (list.empty())
        return RunReport();
    const RunningScope running_scope(running_);
    stop_requested_ = false;
    RunState state(output_aaf_, output_qck_, list, settings, observer, abort_flag, stop_requested_, clock_);
    state.Start();
    if (ConvertTalmironFiles(list, output_aaf_, output_qck_, state) &&
        ConvertDatabases(list, output_aaf_, output_qck_, input_aaf_, input_qck_, state, observer) &&
        !state.separate_files())
        state.SaveUnit(state.NumberedName("alldata"));
    return state.report();
}

std::vector<std::string> ProblemLines(const RunReport &report)
{
    std::vector<std::string> lines;
    for (const FailedOutput &failure : report.failed)
        lines.push_back("Could not write " + failure.path + ": " + failure.reason);
    for (const SkippedInput &input : report.skipped)
        lines.push_back("Passed over " + input.path + ": " + input.reason);
    return lines;
}

namespace {

std::string Counted(long long count, const char *one, const char *many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// "Wrote 5 charts into 2 outputs." or "Nothing was written."
std::string WrittenSummary(const RunReport &report)
{
    if (report.written.empty())
        return "Nothing was written.";
    long long charts = 0;
    for (const WrittenOutput &output : report.written)
        charts += output.charts;
    return "Wrote " + Counted(charts, "chart", "charts") + " into " +
           Counted(static_cast<long long>(report.written.size()), "output", "outputs") + ".";
}

}  // namespace

std::string FinalMessage(const RunReport &report)
{
    if (!report.started)
        return std::string();
    if (report.Succeeded())
        return "Successful conversion!";
    std::string message;
    if (report.aborted)
        message = "Conversion aborted!";
    else if (report.ConvertedNothing())
        message = "No chart was found in the listed files.";
    else
        message = WrittenSummary(report);
    for (const std::string &line : ProblemLines(report))
        message += '\n' + line;
    return message;
}
