#include "window_session.h"

#include <algorithm>

#include "aaf.h"
#include "chart_files.h"
#include "files.h"
#include "engine.h"
#include "review.h"
#include "encodings.h"
#include "output_plan.h"
#include "qck.h"
#include "run_progress.h"
#include "user_texts.h"

namespace {

// Painting the counter and asking the system for input at every fixed point
// would cost more than converting the records in between; a screen's pace
// is all the eye can follow, and quick enough for a click on Abort.
constexpr std::chrono::milliseconds kInputPace{16};

// A message lists this many outputs, then how many more there are: a folder
// of a hundred databases would give a message taller than the screen.
constexpr size_t kListedOutputs = 12;

// An output as the window's messages name it: in the folder they name once.
std::string OutputName(const std::string &path)
{
    const std::string name = EntryFileName(path);
    return IsFolder(path) ? message_text::FolderOutput(name) : name;
}

void AppendListed(std::string &message, const std::vector<std::string> &lines)
{
    const size_t listed = lines.size() > kListedOutputs ? kListedOutputs - 1 : lines.size();
    for (size_t i = 0; i < listed; ++i)
        message += '\n' + lines[i];
    if (listed < lines.size())
        message += '\n' + message_text::AndMore(static_cast<long long>(lines.size() - listed));
}

}  // namespace

int SelectionAfterRemoval(int removed, int remaining)
{
    if (removed < 0 || remaining <= 0)
        return -1;
    return std::min(removed, remaining - 1);
}

std::string ClosingMessage(const RunReport &report, const std::string &folder)
{
    const RunClosing closing = ClosingOf(report);
    std::string message = closing.headline;
    std::vector<std::string> outputs;
    for (const WrittenOutput &output : report.written)
        outputs.push_back(message_text::WroteOutput(OutputName(output.path), output.charts, output.replaced));
    if (!report.report_path.empty())
        outputs.push_back(message_text::WroteReport(EntryFileName(report.report_path)));
    if (!outputs.empty()) {
        message += '\n' + message_text::OutputsInFolder(folder);
        AppendListed(message, outputs);
    }
    for (const std::string &line : closing.warnings)
        message += '\n' + line;
    for (const std::string &line : closing.findings)
        message += '\n' + line;
    return message;
}

std::string EarlierOutputsMessage(const std::string &folder, const std::vector<std::string> &in_the_way)
{
    std::vector<std::string> names;
    for (const std::string &path : in_the_way)
        names.push_back(OutputName(path));
    std::string message = message_text::EarlierOutputsQuestion(folder);
    AppendListed(message, names);
    return message;
}

WindowSession::WindowSession(WindowView &view, int code_page)
    : view_(view),
      output_aaf_(std::make_unique<AAF>()),
      output_qck_(std::make_unique<QCK>()),
      input_aaf_(std::make_unique<AAF>()),
      input_qck_(std::make_unique<QCK>()),
      run_(std::make_unique<ConversionRun>(*output_aaf_, *output_qck_, *input_aaf_, *input_qck_))
{
    options_.code_page = code_page;
}

WindowSession::~WindowSession()
{
    ReleaseStores();
}

void WindowSession::ReleaseStores()
{
    // The run holds references to the stores, so it goes first.
    run_.reset();
    output_aaf_.reset();
    output_qck_.reset();
    input_aaf_.reset();
    input_qck_.reset();
}

void WindowSession::Begin(SettingsStore &settings)
{
    settings_ = &settings;
    options_ = RememberedOptions(settings, options_);
    if (const std::optional<std::string> folder = settings.Read(setting_names::kOutputFolder))
        chosen_output_folder_ = *folder;
    view_.ShowOutputFolder(OutputFolder());
    view_.ShowRunning(false);
    view_.ShowProgress(0, 0);
    ListChanged();
}

std::string WindowSession::OutputFolder() const
{
    return chosen_output_folder_.empty() ? DefaultOutputFolder(program_folder_, documents_folder_)
                                         : chosen_output_folder_;
}

void WindowSession::StartWith(const std::vector<std::string> &arguments)
{
    if (arguments.size() > 1)
        AddFiles(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
}

// The list is not changed during a run: the run walks it.
void WindowSession::AddFiles(const std::vector<std::string> &paths)
{
    if (paths.empty() || running())
        return;
    const int selected = view_.SelectedEntry();
    const bool was_selected = selected >= 0 && selected < static_cast<int>(entries_.size());
    const std::string selected_entry = was_selected ? entries_[static_cast<size_t>(selected)] : std::string();
    AddToFileList(entries_, paths);
    view_.ShowEntries(entries_);
    if (was_selected) {
        const auto kept = std::find(entries_.begin(), entries_.end(), selected_entry);
        if (kept != entries_.end())
            view_.SelectEntry(static_cast<int>(kept - entries_.begin()));
    }
    ListChanged();
}

void WindowSession::AddFolder()
{
    if (running())
        return;
    const std::string folder = view_.ChooseFolder(FolderPurpose::Input, std::string());
    if (!folder.empty())
        AddFiles({folder});
}

bool WindowSession::DropFiles(const std::vector<std::string> &paths)
{
    if (paths.empty() || running())
        return false;
    AddFiles(paths);
    return true;
}

void WindowSession::RemoveSelectedFile()
{
    const int index = view_.SelectedEntry();
    if (index < 0 || index >= static_cast<int>(entries_.size()) || running())
        return;
    entries_.erase(entries_.begin() + index);
    view_.RemoveEntry(index);
    view_.SelectEntry(SelectionAfterRemoval(index, static_cast<int>(entries_.size())));
    ListChanged();
}

void WindowSession::ViewSelectedEntry()
{
    const int index = view_.SelectedEntry();
    if (index < 0 || index >= static_cast<int>(entries_.size()) || running())
        return;
    view_.OpenChartViewer(entries_[static_cast<size_t>(index)], ViewerSettings(options_));
}

void WindowSession::ClearList()
{
    if (running() || !view_.AskYesNo(message_text::kClearTheList))
        return;
    entries_.clear();
    view_.ShowEntries(entries_);
    ListChanged();
}

// The note is read from the files themselves: Talmiron and Morinus chart
// files share their extension.
void WindowSession::ListChanged()
{
    view_.ShowTalmironNote(input_aaf_ && ListHoldsTalmironFile(entries_, *input_aaf_));
}

void WindowSession::ChangeOutputFolder()
{
    if (running())
        return;
    const std::string chosen = view_.ChooseFolder(FolderPurpose::Output, OutputFolder());
    if (chosen.empty())
        return;
    chosen_output_folder_ = chosen;
    if (settings_)
        settings_->Write(setting_names::kOutputFolder, chosen);
    view_.ShowOutputFolder(chosen);
}

void WindowSession::EditOptions()
{
    if (running())
        return;
    WindowOptions edited = options_;
    if (!view_.EditOptions(edited))
        return;
    options_ = FollowingZoneChoice(edited, ZoneChoice::FixZones);
    if (settings_)
        RememberOptions(*settings_, options_);
}

bool WindowSession::DecideOnEarlierOutputs(RunSettings &settings)
{
    const std::vector<std::string> in_the_way =
        EarlierOutputsInTheWay(entries_, settings, UnitNumber(CurrentLocalDayCount()));
    if (in_the_way.empty())
        return true;
    switch (view_.AskAboutEarlierOutputs(EarlierOutputsMessage(settings.output_folder, in_the_way))) {
    case EarlierOutputsChoice::Replace: settings.earlier_outputs = EarlierOutputs::Replace; return true;
    case EarlierOutputsChoice::KeepBoth: settings.earlier_outputs = EarlierOutputs::KeepBoth; return true;
    case EarlierOutputsChoice::Cancel: break;
    }
    return false;
}

void WindowSession::Convert()
{
    if (!run_ || running() || entries_.empty())
        return;
    const std::string folder = OutputFolder();
    if (const Result made = MakeOutputFolder(folder); !made) {
        view_.ShowMessage(MessageKind::Warning, message_text::CannotCreateOutputFolder(folder, made.reason()));
        return;
    }
    RunSettings settings =
        WindowRunSettings(options_, kTargetFormats.at(static_cast<size_t>(target_item_)).target,
                          mode_item_ == 0 ? Mode::SeparateFiles : Mode::AllInOne, folder);
    if (!DecideOnEarlierOutputs(settings))
        return;

    view_.ShowRunning(true);
    progress_ = std::make_unique<RunProgress>(entries_);
    charts_in_run_ = 0;
    entry_index_ = -1;
    charts_at_entry_ = 0;
    // The first fixed point takes the input waiting since the click.
    input_processed_ = {};
    const RunReport report = run_->Run(entries_, settings, *this, abort_requested_);
    long long written = 0;
    for (const WrittenOutput &output : report.written)
        written += output.charts;
    // A whole run fills the bar; an aborted one shows how far it came.
    view_.ShowProgress(written, report.aborted ? ProgressNow() : 1000);
    progress_.reset();
    if (!close_requested_)
        ShowClosing(report, folder);
    view_.ShowRunning(false);
    view_.SelectEntry(-1);

    // A close asked for during the run was held back until the run stopped.
    if (close_requested_) {
        close_requested_ = false;
        view_.Close();
    }
}

// Findings never change the message's kind: they do not make a run fail.
void WindowSession::ShowClosing(const RunReport &report, const std::string &folder)
{
    const MessageKind kind = report.Succeeded() ? MessageKind::Information : MessageKind::Warning;
    const std::string text = ClosingMessage(report, folder);
    std::vector<ClosingChoice> offered = {ClosingChoice::Ok};
    if (!report.written.empty() || !report.report_path.empty())
        offered.push_back(ClosingChoice::OpenFolder);
    if (!report.findings.empty() && report.findings.details_kept()) {
        offered.push_back(ClosingChoice::Details);
        offered.push_back(ClosingChoice::SaveReport);
    }
    if (offered.size() == 1) {
        view_.ShowMessage(kind, text);
        return;
    }
    for (;;) {
        switch (view_.AskClosingChoice(kind, text, offered)) {
        case ClosingChoice::Ok:
            return;
        case ClosingChoice::OpenFolder:
            view_.OpenFolder(folder);
            break;
        case ClosingChoice::Details:
            view_.ShowFindings(report.findings);
            break;
        case ClosingChoice::SaveReport:
            SaveReport(report.findings, folder);
            break;
        }
    }
}

void WindowSession::SaveReport(const RunFindings &findings, const std::string &folder)
{
    const std::string path = view_.AskReportPath(JoinOutputPath(folder, kReportFileName));
    if (path.empty())
        return;
    if (const Result saved = SaveFindingsReport(findings, path); !saved)
        view_.ShowMessage(MessageKind::Warning, message_text::CouldNotWrite(path, saved.reason()));
}

bool WindowSession::RequestClose()
{
    if (running()) {
        // The run is inside the view's input processing and still uses the
        // stores: stop it, and close once it has returned.
        if (close_requested_ || !view_.AskYesNo(message_text::kStopRunAndClose))
            return false;
        close_requested_ = true;
        run_->RequestStop();
        return false;
    }
    ReleaseStores();
    return true;
}

// The counter shows the charts of the whole run, which ShowProgress gives;
// the unit's own count is the command line's.
void WindowSession::ShowCounter(int)
{
}

void WindowSession::ShowProgress(long long charts_in_run, int entry_index)
{
    charts_in_run_ = charts_in_run;
    if (entry_index != entry_index_) {
        entry_index_ = entry_index;
        charts_at_entry_ = charts_in_run;
    }
}

// How far the entry under way is read: a database by its store's cursor, a
// folder by its chart files converted; a chart file is read at once.
int WindowSession::ProgressNow()
{
    if (!progress_)
        return 0;
    double within = 0;
    if (entry_index_ >= 0 && static_cast<size_t>(entry_index_) < entries_.size()) {
        const std::string extension = LowerAscii(EntryExtension(entries_[static_cast<size_t>(entry_index_)]));
        if (const int chart_files = progress_->ChartFilesIn(entry_index_); chart_files > 0)
            within = static_cast<double>(charts_in_run_ - charts_at_entry_) / chart_files;
        else if (extension == ".aaf")
            within = ShareRead(*input_aaf_);
        else if (extension == ".qck")
            within = ShareRead(*input_qck_);
    }
    return progress_->ThousandthsAt(entry_index_, within);
}

void WindowSession::ProcessPendingEvents()
{
    const auto now = pace_clock_();
    if (now - input_processed_ < kInputPace) {
        view_.DeliverPostedEvents();
        return;
    }
    input_processed_ = now;
    view_.ShowProgress(charts_in_run_, ProgressNow());
    if (!view_.ProcessInput())
        run_->RequestStop();
}

void WindowSession::SelectEntry(int index)
{
    view_.SelectEntry(index);
}
