// The main window's side of the options and of a run's findings: the Options
// dialog, the closing message with Details... and Save report..., the
// findings dialog and the report's save dialog. The flow between them is the
// session's.

#include <windows.h>
#include <commdlg.h>

#include "findings_dialog.h"
#include "findings_layout.h"
#include "main_window.h"
#include "options_dialog.h"
#include "wide_text.h"

namespace {

namespace layout = findings_layout;

// The closing message's buttons but OK, which is IDOK.
constexpr int kDetailsChoice = 1001;
constexpr int kSaveReportChoice = 1002;

}  // namespace

bool MainWindow::EditOptions(WindowOptions &options)
{
    OptionsDialog dialog(options);
    if (!dialogs_->EditOptions(window_, dialog))
        return false;
    options = dialog.Choices();
    return true;
}

ClosingChoice MainWindow::AskClosingChoice(MessageKind kind, const std::string &text)
{
    TChoiceMessage message;
    message.kind = kind;
    message.text = WideFromUtf8(text);
    message.buttons = {{IDOK, WideFromUtf8(layout::kOkButton)},
                       {kDetailsChoice, WideFromUtf8(layout::kDetailsButton)},
                       {kSaveReportChoice, WideFromUtf8(layout::kSaveReportButton)}};
    switch (dialogs_->AskChoice(window_, message)) {
    case kDetailsChoice: return ClosingChoice::Details;
    case kSaveReportChoice: return ClosingChoice::SaveReport;
    default: return ClosingChoice::Ok;
    }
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
