#include "window_session.h"

#include <algorithm>

#include "aaf.h"
#include "file_list.h"
#include "findings_report.h"
#include "output_names.h"
#include "qck.h"
#include "user_texts.h"

namespace {

// Painting the counter and asking the system for input at every fixed point
// would cost more than converting the records in between; a screen's pace
// is all the eye can follow, and quick enough for a click on Abort.
constexpr std::chrono::milliseconds kInputPace{16};

}  // namespace

int SelectionAfterRemoval(int removed, int remaining)
{
    if (removed < 0 || remaining <= 0)
        return -1;
    return std::min(removed, remaining - 1);
}

std::string ClosingMessage(const RunReport &report, const OutputFolder &folder)
{
    std::string message = FinalMessage(report);
    if (folder.in_documents)
        message += '\n' + OutputFolderLine(folder);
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
}

void WindowSession::EditOptions()
{
    if (running())
        return;
    WindowOptions edited = options_;
    if (view_.EditOptions(edited))
        options_ = edited;
}

void WindowSession::Convert()
{
    if (!run_ || running() || entries_.empty())
        return;
    const OutputFolder folder = ChooseOutputFolder(program_folder_, documents_folder_);
    const RunSettings settings =
        WindowRunSettings(options_, kTargetFormats.at(static_cast<size_t>(target_item_)).target,
                          mode_item_ == 0 ? Mode::SeparateFiles : Mode::AllInOne, folder.path);

    view_.SetRunControlsEnabled(false);
    // The first fixed point takes the input waiting since the click.
    input_processed_ = {};
    const RunReport report = run_->Run(entries_, settings, *this, abort_requested_);
    view_.ShowCounter(counter_);
    if (!close_requested_)
        ShowClosing(report, folder);
    view_.SetRunControlsEnabled(true);
    view_.SelectEntry(-1);

    // A close asked for during the run was held back until the run stopped.
    if (close_requested_) {
        close_requested_ = false;
        view_.Close();
    }
}

// Findings never change the message's kind: they do not make a run fail.
void WindowSession::ShowClosing(const RunReport &report, const OutputFolder &folder)
{
    const MessageKind kind = report.Succeeded() ? MessageKind::Information : MessageKind::Warning;
    const std::string text = ClosingMessage(report, folder);
    if (report.findings.empty() || !report.findings.details_kept()) {
        view_.ShowMessage(kind, text);
        return;
    }
    for (;;) {
        switch (view_.AskClosingChoice(kind, text)) {
        case ClosingChoice::Ok:
            return;
        case ClosingChoice::Details:
            view_.ShowFindings(report.findings);
            break;
        case ClosingChoice::SaveReport:
            SaveReport(report.findings, folder);
            break;
        }
    }
}

void WindowSession::SaveReport(const RunFindings &findings, const OutputFolder &folder)
{
    const std::string path = view_.AskReportPath(JoinOutputPath(folder.path, kReportFileName));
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
        close_requested_ = true;
        run_->RequestStop();
        return false;
    }
    ReleaseStores();
    return true;
}

// The counter follows every fixed point; the view shows it at the screen's
// pace and at the end of the run.
void WindowSession::ShowCounter(int counter)
{
    counter_ = counter;
}

void WindowSession::ProcessPendingEvents()
{
    const auto now = pace_clock_();
    if (now - input_processed_ < kInputPace) {
        view_.DeliverPostedEvents();
        return;
    }
    input_processed_ = now;
    view_.ShowCounter(counter_);
    if (!view_.ProcessInput())
        run_->RequestStop();
}

void WindowSession::SelectEntry(int index)
{
    view_.SelectEntry(index);
}
