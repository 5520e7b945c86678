// The main window's side of the options, of the question before earlier
// outputs are replaced, and of a run's closing: the Options dialog, the
// closing message with Open folder, Details... and Save report..., the
// findings dialog and the report's save dialog. The flow between them is the
// session's.

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <iterator>

#include "findings_dialog.h"
#include "window_layout.h"
#include "main_window.h"
#include "options_dialog.h"
#include "encodings.h"

namespace {

namespace layout = findings_layout;

// Each closing choice's button: its identifier (OK's is IDOK) and caption.
struct ChoiceButton {
    ClosingChoice choice;
    int id;
    const char *caption;
};

constexpr ChoiceButton kChoiceButtons[] = {
    {ClosingChoice::Ok, IDOK, layout::kOkButton},
    {ClosingChoice::OpenFolder, 1001, layout::kOpenFolderButton},
    {ClosingChoice::Details, 1002, layout::kDetailsButton},
    {ClosingChoice::SaveReport, 1003, layout::kSaveReportButton},
};

// The buttons of the question about earlier outputs, in the order of
// EarlierOutputsChoice; Cancel's is IDCANCEL, which closing the question gives.
constexpr int kEarlierOutputsIds[] = {1011, 1012, IDCANCEL};
static_assert(std::size(kEarlierOutputsIds) == std::size(window_layout::kEarlierOutputsButtons));

}  // namespace

bool MainWindow::EditOptions(WindowOptions &options)
{
    OptionsDialog dialog(options);
    if (!dialogs_->EditOptions(window_, dialog))
        return false;
    options = dialog.Choices();
    return true;
}

EarlierOutputsChoice MainWindow::AskAboutEarlierOutputs(const std::string &question)
{
    TChoiceMessage message;
    message.kind = MessageKind::Warning;
    message.text = WideFromUtf8(question);
    for (size_t i = 0; i < std::size(kEarlierOutputsIds); ++i)
        message.buttons.push_back({kEarlierOutputsIds[i], WideFromUtf8(window_layout::kEarlierOutputsButtons[i])});
    message.default_button = kEarlierOutputsIds[static_cast<size_t>(EarlierOutputsChoice::KeepBoth)];
    message.when_closed = IDCANCEL;
    const int pressed = dialogs_->AskChoice(window_, message);
    for (size_t i = 0; i < std::size(kEarlierOutputsIds); ++i) {
        if (pressed == kEarlierOutputsIds[i])
            return static_cast<EarlierOutputsChoice>(i);
    }
    return EarlierOutputsChoice::Cancel;
}

ClosingChoice MainWindow::AskClosingChoice(MessageKind kind, const std::string &text,
                                           const std::vector<ClosingChoice> &offered)
{
    TChoiceMessage message;
    message.kind = kind;
    message.text = WideFromUtf8(text);
    for (const ChoiceButton &button : kChoiceButtons) {
        if (std::find(offered.begin(), offered.end(), button.choice) != offered.end())
            message.buttons.push_back({button.id, WideFromUtf8(button.caption)});
    }
    message.default_button = IDOK;
    message.when_closed = IDOK;
    const int pressed = dialogs_->AskChoice(window_, message);
    for (const ChoiceButton &button : kChoiceButtons) {
        if (pressed == button.id)
            return button.choice;
    }
    return ClosingChoice::Ok;
}

void MainWindow::ShowFindings(const RunFindings &findings)
{
    FindingsDialog dialog(findings);
    dialogs_->ShowFindings(window_, dialog);
}

std::string MainWindow::AskReportPath(const std::string &suggested)
{
    TSaveDialog dialog;
    dialog.title = WideFromUtf8(layout::kSaveTitle);
    dialog.default_extension = WideFromUtf8(layout::kSaveExtension);
    dialog.filter = {WideFromUtf8(layout::kSaveFilterName), WideFromUtf8(layout::kSavePattern)};
    dialog.suggested = WideFromUtf8(suggested);
    dialog.options = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    return dialogs_->ChooseSavePath(window_, dialog);
}
