#include "engine.h"

#include "aaf.h"
#include "chart_copy.h"
#include "chart_files.h"
#include "review.h"
#include "chart.h"
#include "encodings.h"
#include "qck.h"
#include "files.h"

namespace {

// The state of one run: the record counter, the unit under way and the report.
class RunState {
public:
    RunState(AAF &output_aaf, QCK &output_qck, const std::vector<std::string> &list,
             const RunSettings &settings, RunObserver &observer, bool &abort_flag,
             const bool &stop_requested, const DayCountClock &clock)
        : output_aaf_(output_aaf), output_qck_(output_qck), settings_(settings),
          observer_(observer), abort_flag_(abort_flag), stop_requested_(stop_requested),
          clock_(clock), names_(list, settings.earlier_outputs),
          review_(report_.findings, FormatOf(settings.target).written, settings.code_page, settings.skip_duplicates,
                  settings.zone_checking)
    {
    }

    RunReport &report() { return report_; }
    bool separate_files() const { return settings_.mode == Mode::SeparateFiles; }
    bool to_qck() const { return FormatOf(settings_.target).collects_qck; }
    int counter() const { return counter_; }

    void Start()
    {
        report_.started = true;
        report_.findings.KeepDetails(settings_.keep_findings);
        report_may_be_written_ = settings_.report_path.empty() || names_.Reserve(settings_.report_path);
        if (!settings_.report_path.empty() && report_may_be_written_) {
            report_opened_ = report_file_.Open(settings_.report_path);
            if (report_opened_)
                report_.findings.StreamTo(&report_file_);
        }
        abort_flag_ = false;
        output_aaf_.Clear();
        output_qck_.Clear();
        report_.code_page = settings_.code_page;
        report_.zone_check_failure = review_.zone_failure();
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

    // Appends the chart of the output store, unless the review leaves it
    // out, and takes the progress step; false when Abort (or a stop request)
    // ends the run. `input` is the chart as read from `source`: the input
    // store that has just read it, or a chart file's chart.
    template <typename Store, typename Input>
    bool AppendAndStep(Store &store, const Input &input, const ChartSource &source)
    {
        if (review_.Admit(input, source, store)) {
            if (const ZoneFix *fix = review_.zone_fix()) {
                store.zone = fix->zone;
                store.dst_code = fix->dst_code;
            }
            if (store.AppendRecord()) {
                ++unit_charts_;
                review_.CompareWritten(store);
            } else {
                ++unit_charts_lost_;
            }
        }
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

    // Calls `action` with the output store of the target: QCK or AAF.
    template <typename Action>
    bool WithOutputStore(Action action)
    {
        return to_qck() ? action(output_qck_) : action(output_aaf_);
    }

    void CountLostCharacters(const ChartReadNotes &notes)
    {
        if (!notes.text_losses.empty())
            ++report_.charts_with_lost_characters;
    }

    void PassOver(const std::string &path, const std::string &reason)
    {
        report_.skipped.push_back(Result::Failed(reason).About(path));
    }

    // Writes the unit under way and empties the output store.
    void SaveUnit(const std::string &name)
    {
        review_.EndUnit();
        report_.findings.MarkOutputEnd();
        if (unit_charts_ == 0 && unit_charts_lost_ == 0) {
            ClearOutputStore();
            return;
        }
        const ClaimedOutput output = names_.Claim(settings_.output_folder, name, FormatOf(settings_.target).extension);
        const std::string &path = output.path;
        if (unit_charts_ > 0) {
            const Result saved = SaveOutputStore(path);
            if (saved)
                report_.written.push_back({path, unit_charts_, output.replaces});
            else
                report_.failed.push_back(saved.About(path));
        }
        ClearOutputStore();
        if (unit_charts_lost_ > 0) {
            report_.failed.push_back(Result::Failed(message_text::ChartsLeftOut(unit_charts_lost_)).About(path));
        }
        unit_charts_ = 0;
        unit_charts_lost_ = 0;
    }

    // The report of the findings, where one was asked for; also when there
    // are none, so that an earlier run's report does not stand for this one's.
    // An aborted run keeps the earlier report, and its findings are those of
    // the outputs it wrote.
    void SaveFindingsReport()
    {
        if (report_.aborted)
            report_.findings.DropAfterLastOutput();
        if (settings_.report_path.empty())
            return;
        if (!report_may_be_written_) {
            report_.failed.push_back(
                Result::Failed(failure_text::kReportWouldReplaceAnInput).About(settings_.report_path));
            return;
        }
        report_.findings.StreamTo(nullptr);
        if (!report_opened_) {
            report_.failed.push_back(report_opened_);
            return;
        }
        if (report_.aborted) {
            report_file_.Discard();
            report_.report_not_written = settings_.report_path;
            return;
        }
        if (const Result saved = report_file_.Commit(); saved)
            report_.report_path = settings_.report_path;
        else
            report_.failed.push_back(saved);
    }

    std::string UnitNumberText() const { return std::to_string(UnitNumber(clock_())); }

    void ResetCounter() { counter_ = 0; }

    // Whether the run comes to an input for the first time; it passes by a
    // later place of it in silence.
    InputsReached &inputs_reached() { return inputs_reached_; }

private:
    Result SaveOutputStore(const std::string &path)
    {
        return FormatOf(settings_.target).write({output_aaf_, output_qck_}, path, settings_.code_page);
    }

    void ClearOutputStore()
    {
        if (to_qck())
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
    // The findings are written into the report as the review finds them.
    FindingsReportFile report_file_;
    Result report_opened_;
    RunReview review_;   // reports into report_ and report_file_, so declared after them
    bool report_may_be_written_ = true;
    int counter_ = 0;
    long long charts_in_run_ = 0;
    int entry_index_ = -1;
    int unit_charts_ = 0;
    int unit_charts_lost_ = 0;
    InputsReached inputs_reached_;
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
bool ConvertRecords(const std::string &path, Input &input, Output &output, RunState &state)
{
    int record = 0;
    do {
        input.ParseRecord();
        state.CountLostCharacters(input.read_notes);
        CopyChart(input, output);
        if (!state.AppendAndStep(output, input, ChartSource{path, ++record, nullptr}))
            return false;
    } while (input.NextRecord());
    return true;
}

// A chart file's chart, decoded into the output store, as the review sees
// it: kept apart, since the store's writer may change its chart.
struct ChartFileInput {
    Chart chart;
    ChartReadNotes read_notes;
    std::string_view notes;

    const FormatHolds &holds;

    InputChart View() const { return {chart, notes, read_notes, holds}; }
};

// Appends the chart file's chart that the output store holds.
template <typename Output>
bool AppendChartFile(Output &output, ChartFileReader &reader, bool morinus, const std::string &input,
                     const std::string &path, RunState &state)
{
    ChartFileInput chart{output, morinus ? reader.read_notes() : ChartReadNotes(),
                         morinus ? reader.morinus_notes() : std::string_view(),
                         morinus ? kMorinusHolds : kTalmironHolds};
    return state.AppendAndStep(output, chart.View(), ChartSource{input, 0, &path});
}

// Reads a chart file of either kind into the output store and appends its
// chart; a file of neither kind is passed over. False when the run was stopped.
// `input` is the entry of the list: the file itself, or its folder.
bool ConvertChartFile(const std::string &input, const std::string &path, ChartFileReader &reader, RunState &state,
                      int &charts_read)
{
    const Result loaded = reader.Load(path);
    if (!loaded) {
        state.PassOver(path, loaded.reason());
        return true;
    }
    return state.WithOutputStore([&](auto &output) {
        const bool talmiron = reader.AsTalmiron(output);
        if (!talmiron && !reader.AsMorinus(output)) {
            state.PassOver(path, failure_text::kNotAMorinusChartFile);
            return true;
        }
        ++charts_read;
        state.CountLostCharacters(reader.read_notes());
        return AppendChartFile(output, reader, !talmiron, input, path, state);
    });
}

// All in one database: every chart file in list order. False when the run
// was stopped.
bool ConvertChartFilesTogether(const std::vector<std::string> &list, ChartFileReader &reader, RunState &state)
{
    int charts_read = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!IsChartFileEntry(list[i]) || !state.inputs_reached().FirstTimeOfFile(list[i]))
            continue;
        state.EnterEntry(static_cast<int>(i));
        if (!ConvertChartFile(list[i], list[i], reader, state, charts_read))
            return false;
    }
    state.ShowCounter();
    return true;
}

// A Morinus file read while the Talmiron unit was under way, kept until that
// unit is written so that no file is read twice.
struct KeptChartFile {
    size_t entry;
    std::vector<unsigned char> bytes;
};

// The Talmiron charts of the list into the output store; the Morinus files
// are kept for the next unit and files of neither kind passed over. False
// when the run was stopped.
bool ConvertTalmironFiles(const std::vector<std::string> &list, ChartFileReader &reader, RunState &state,
                          std::vector<KeptChartFile> &morinus_files)
{
    return state.WithOutputStore([&](auto &output) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!IsChartFileEntry(list[i]) || !state.inputs_reached().FirstTimeOfFile(list[i]))
                continue;
            state.EnterEntry(static_cast<int>(i));
            if (const Result loaded = reader.Load(list[i]); !loaded)
                state.PassOver(list[i], loaded.reason());
            else if (reader.AsTalmiron(output)) {
                if (!AppendChartFile(output, reader, false, list[i], list[i], state))
                    return false;
            } else if (reader.IsMorinus())
                morinus_files.push_back({i, reader.TakeBytes()});
            else
                state.PassOver(list[i], failure_text::kNotAMorinusChartFile);
        }
        return true;
    });
}

// The kept Morinus files into the output store. False when the run was
// stopped.
bool ConvertKeptMorinusFiles(const std::vector<std::string> &list, std::vector<KeptChartFile> &morinus_files,
                             ChartFileReader &reader, RunState &state)
{
    return state.WithOutputStore([&](auto &output) {
        for (KeptChartFile &file : morinus_files) {
            state.EnterEntry(static_cast<int>(file.entry));
            const std::string &path = list[file.entry];
            reader.LoadKept(std::move(file.bytes), path);
            reader.AsMorinus(output);   // decoded once already: it was kept as a Morinus chart
            state.CountLostCharacters(reader.read_notes());
            if (!AppendChartFile(output, reader, true, path, path, state))
                return false;
        }
        return true;
    });
}

// Separate files: the Talmiron charts form one unit and the Morinus charts
// the next, both with the same unit number. False when the run was stopped.
bool ConvertChartFilesApart(const std::vector<std::string> &list, ChartFileReader &reader, RunState &state)
{
    std::vector<KeptChartFile> morinus_files;
    if (!ConvertTalmironFiles(list, reader, state, morinus_files))
        return false;
    const std::string unit_number = state.UnitNumberText();
    state.ShowCounter();
    state.SaveUnit("talmiron" + unit_number);
    state.ResetCounter();

    if (morinus_files.empty())
        return true;
    if (!ConvertKeptMorinusFiles(list, morinus_files, reader, state))
        return false;
    state.ShowCounter();
    state.SaveUnit("morinus" + unit_number);
    state.ResetCounter();
    return true;
}

// Pass 1: the chart files of the list in list order, each one chart decoded
// straight into the output store. False when the run was stopped.
bool ConvertChartFiles(const std::vector<std::string> &list, ChartFileReader &reader, RunState &state)
{
    return state.separate_files() ? ConvertChartFilesApart(list, reader, state)
                                  : ConvertChartFilesTogether(list, reader, state);
}

// A folder of the list, looked into once as the run starts.
struct ListedFolder {
    bool is_folder = false;
    Result listed;
    FolderInputs inputs;
};

// Looks into each folder of the list.
std::vector<ListedFolder> ListFolders(const std::vector<std::string> &list)
{
    std::vector<ListedFolder> folders(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        folders[i].is_folder = IsFolder(list[i]);
        if (folders[i].is_folder)
            folders[i].listed = ListFolder(list[i], folders[i].inputs);
    }
    return folders;
}

// The files no output of the run may replace: the entries of the list and
// the databases inside its folders, which are known before the run comes to
// them.
std::vector<std::string> InputFilesOf(const std::vector<std::string> &list, const std::vector<ListedFolder> &folders)
{
    std::vector<std::string> inputs = list;
    for (const ListedFolder &folder : folders) {
        for (const FolderFile &database : folder.inputs.databases)
            inputs.push_back(database.path);
    }
    return inputs;
}

// The chart files directly inside a folder of the list, in the list's order.
// A folder that holds no chart that could be read, none read before and no
// database is passed over. False when the run was stopped.
bool ConvertChartFolder(const std::string &folder, const ListedFolder &listing, ChartFileReader &reader,
                        RunState &state)
{
    if (!listing.listed) {
        state.PassOver(folder, failure_text::NotReadable(listing.listed.reason()));
        return true;
    }
    int charts_read = 0;
    bool read_before = false;
    for (const FolderFile &file : listing.inputs.chart_files) {
        if (!state.inputs_reached().FirstTimeInFolder(listing.inputs, file)) {
            read_before = true;
            continue;
        }
        if (!ConvertChartFile(folder, file.path, reader, state, charts_read))
            return false;
    }
    if (charts_read == 0 && !read_before && listing.inputs.databases.empty())
        state.PassOver(folder, failure_text::kNoChartFiles);
    return true;
}

template <typename Input>
bool ConvertDatabase(const std::string &path, Input &input, RunState &state)
{
    return state.WithOutputStore([&](auto &output) { return ConvertRecords(path, input, output, state); });
}

// An AAF or QCK database, `entry` of the list or inside it, record by
// record; with separate files, its own unit. False when the run was stopped.
bool ConvertDatabaseFile(const std::string &path, int entry, AAF &input_aaf, QCK &input_qck, RunState &state,
                         RunObserver &observer)
{
    const bool is_aaf = LowerAscii(EntryExtension(path)) == ".aaf";
    const bool loaded = is_aaf ? input_aaf.Load(path.c_str()) : input_qck.Load(path.c_str());
    if (!loaded) {
        state.PassOver(path, is_aaf ? input_aaf.last_error : input_qck.last_error);
        return true;
    }
    state.EnterEntry(entry);
    observer.SelectEntry(entry);
    if (!(is_aaf ? ConvertDatabase(path, input_aaf, state) : ConvertDatabase(path, input_qck, state)))
        return false;
    state.ShowCounter();
    if (state.separate_files()) {
        state.SaveUnit(UnitNameOfInput(path));
        state.ResetCounter();
    }
    return true;
}

// Pass 2: the AAF and QCK databases and the folders in list order, record by
// record; a folder's chart files, then its databases, each as if listed
// right after it. False when the run was stopped.
bool ConvertDatabases(const std::vector<std::string> &list, const std::vector<ListedFolder> &folders,
                      AAF &input_aaf, QCK &input_qck, ChartFileReader &reader, RunState &state,
                      RunObserver &observer)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string &path = list[i];
        const int entry = static_cast<int>(i);
        const ListedFolder &folder = folders[i];
        const std::string extension = LowerAscii(EntryExtension(path));
        if (!folder.is_folder) {
            // A chart file was read in pass 1.
            if (extension == ".hor" || !state.inputs_reached().FirstTimeOfFile(path))
                continue;
            if (extension != ".aaf" && extension != ".qck")
                state.PassOver(path, failure_text::kUnknownExtension);
            else if (!ConvertDatabaseFile(path, entry, input_aaf, input_qck, state, observer))
                return false;
            continue;
        }
        if (!state.inputs_reached().FirstTimeOfFolder(folder.inputs))
            continue;
        state.EnterEntry(entry);
        observer.SelectEntry(entry);
        if (!ConvertChartFolder(path, folder, reader, state))
            return false;
        state.ShowCounter();
        if (state.separate_files()) {
            state.SaveUnit(UnitNameOfFolder(path));
            state.ResetCounter();
        }
        for (const FolderFile &database : folder.inputs.databases) {
            if (state.inputs_reached().FirstTimeInFolder(folder.inputs, database) &&
                !ConvertDatabaseFile(database.path, entry, input_aaf, input_qck, state, observer))
                return false;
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
    const std::vector<ListedFolder> folders = ListFolders(list);
    RunState state(output_aaf_, output_qck_, InputFilesOf(list, folders), settings, observer, abort_flag,
                   stop_requested_, clock_);
    state.Start();
    ChartFileReader reader(settings.code_page);
    input_aaf_.SetTextCodePage(settings.code_page);
    if (ConvertChartFiles(list, reader, state) &&
        ConvertDatabases(list, folders, input_aaf_, input_qck_, reader, state, observer) &&
        !state.separate_files())
        state.SaveUnit("alldata" + state.UnitNumberText());
    state.SaveFindingsReport();
    return std::move(state.report());
}

RunClosing ClosingOf(const RunReport &report)
{
    RunClosing closing;
    if (!report.started)
        return closing;
    long long charts = 0;
    for (const WrittenOutput &output : report.written) {
        closing.written.push_back(message_text::WroteOutput(output.path, output.charts, output.replaced));
        charts += output.charts;
    }
    if (!report.report_path.empty())
        closing.written.push_back(message_text::WroteReport(report.report_path));
    if (!report.report_not_written.empty())
        closing.warnings.push_back(message_text::ReportNotWritten(report.report_not_written));
    if (report.charts_with_lost_characters > 0)
        closing.warnings.push_back(message_text::LostCharacters(report.charts_with_lost_characters, report.code_page));
    for (const Result &failure : report.failed)
        closing.warnings.push_back(message_text::CouldNotWrite(failure.path(), failure.reason()));
    for (const Result &input : report.skipped)
        closing.warnings.push_back(message_text::PassedOver(input.path(), input.reason()));
    if (!report.zone_check_failure)
        closing.warnings.push_back(
            message_text::ZonesNotChecked(report.zone_check_failure.path(), report.zone_check_failure.reason()));
    closing.findings = report.findings.SummaryLines();

    if (report.Succeeded())
        closing.headline = message_text::kSuccessfulConversion;
    else if (report.aborted)
        closing.headline = message_text::ConversionAborted(charts, static_cast<long long>(report.written.size()));
    else if (report.ConvertedNothing())
        closing.headline = message_text::kNoChartFound;
    else if (report.written.empty())
        closing.headline = message_text::kNothingWritten;
    else
        closing.headline = message_text::WroteCharts(charts, static_cast<long long>(report.written.size()));
    return closing;
}

std::string FinalMessage(const RunReport &report)
{
    const RunClosing closing = ClosingOf(report);
    std::string message = closing.headline;
    for (const std::string &line : closing.warnings)
        message += '\n' + line;
    for (const std::string &line : closing.findings)
        message += '\n' + line;
    return message;
}
