// The main window's side of the options, of the question before earlier
// outputs are replaced, and of a run's closing: the Options dialog, the
// closing message with Open folder, Details... and Save report..., the
// findings dialog and the report's save dialog. The flow between them is the
// session's.

#include <algorithm>
#include <iterator>
#include <utility>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "findings_dialog.h"
#include "window_layout.h"
#include "main_window.h"
#include "options_dialog.h"
#include "window_dialogs.h"
#include "window_paths.h"

namespace layout = findings_layout;

namespace {

// Each closing choice's button: its object name, which the window reads
// back, and its caption.
struct ChoiceButton {
    // The same entry is read in both directions: CreateClosingMessage goes from choice to name,
    // AskClosingChoice from name back to choice. The names must therefore differ from one another.
    ClosingChoice choice;
    const char *name;
    const char *caption;
};

// The buttons are added in this order, whatever the order of the choices offered. A ClosingChoice
// without an entry here would get no button.
constexpr ChoiceButton kChoiceButtons[] = {
    {ClosingChoice::Ok, "ok_button", layout::kOkButton},
    {ClosingChoice::OpenFolder, "open_folder_button", layout::kOpenFolderButton},
    {ClosingChoice::Details, "details_button", layout::kDetailsButton},
    {ClosingChoice::SaveReport, "save_report_button", layout::kSaveReportButton},
};

// The buttons of the question about earlier outputs, in the order of
// EarlierOutputsChoice.
constexpr const char *kEarlierOutputsNames[] = {"replace_button", "keep_both_button", "cancel_button"};
// One index runs over both arrays and is cast to EarlierOutputsChoice. The check covers only their
// lengths; the order has to be kept by hand.
static_assert(std::size(kEarlierOutputsNames) == std::size(window_layout::kEarlierOutputsButtons));

QMessageBox::Icon IconOf(MessageKind kind)
{
    return kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Warning;
}

}  // namespace

bool MainWindow::EditOptions(WindowOptions &options)
{
    OptionsDialog dialog(options, this);
    // Only a confirmed dialog writes to options; after a cancel the caller's values are untouched.
    if (!dialogs_->EditOptions(dialog))
        return false;
    options = dialog.Choices();
    return true;
}

// Each button's place in the array is the value of its EarlierOutputsChoice, so the pressed button
// is turned into an answer by finding its index: the one at index 1, keep_both_button, gives the
// choice with value 1.
EarlierOutputsChoice MainWindow::AskAboutEarlierOutputs(const std::string &question)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), QString::fromLocal8Bit(question),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("earlier_outputs_question"));
    QPushButton *buttons[std::size(kEarlierOutputsNames)] = {};
    for (size_t i = 0; i < std::size(kEarlierOutputsNames); ++i) {
        const bool cancel = static_cast<EarlierOutputsChoice>(i) == EarlierOutputsChoice::Cancel;
        // The role tells Qt how to arrange the button for the platform; the answer does not depend
        // on it, as two buttons share AcceptRole.
        buttons[i] = box.addButton(QString::fromUtf8(window_layout::kEarlierOutputsButtons[i]),
                                   cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        buttons[i]->setObjectName(QLatin1String(kEarlierOutputsNames[i]));
    }
    // Enter keeps both outputs and Escape cancels, so neither key pressed in haste replaces
    // earlier files.
    box.setDefaultButton(buttons[static_cast<size_t>(EarlierOutputsChoice::KeepBoth)]);
    box.setEscapeButton(buttons[static_cast<size_t>(EarlierOutputsChoice::Cancel)]);
    const QAbstractButton *pressed = dialogs_->AskChoice(box);
    for (size_t i = 0; i < std::size(buttons); ++i) {
        if (pressed == buttons[i])
            return static_cast<EarlierOutputsChoice>(i);
    }
    // Reached when AskChoice returns null or a button not made here; it counts as a cancel, so
    // nothing is replaced without a clear answer.
    return EarlierOutputsChoice::Cancel;
}

std::unique_ptr<QMessageBox> MainWindow::CreateClosingMessage(MessageKind kind, const std::string &text,
                                                              const std::vector<ClosingChoice> &offered)
{
    auto box = std::make_unique<QMessageBox>(IconOf(kind), QApplication::applicationName(),
                                             QString::fromLocal8Bit(text), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("closing_message"));
    for (const ChoiceButton &button : kChoiceButtons) {
        // Goes through the table and not through offered, so the caller's order and repeats do not
        // matter: Details, Ok, Details gives one Ok button and then one Details button.
        if (std::find(offered.begin(), offered.end(), button.choice) == offered.end())
            continue;
        const bool ok = button.choice == ClosingChoice::Ok;
        QPushButton *added =
            box->addButton(QString::fromUtf8(button.caption), ok ? QMessageBox::AcceptRole : QMessageBox::ActionRole);
        added->setObjectName(QLatin1String(button.name));
        // Enter and Escape both mean Ok, which just ends the message. Without Ok among the offered
        // choices neither is set here.
        if (ok) {
            box->setDefaultButton(added);
            box->setEscapeButton(added);
        }
    }
    return box;
}

ClosingChoice MainWindow::AskClosingChoice(MessageKind kind, const std::string &text,
                                           const std::vector<ClosingChoice> &offered)
{
    const std::unique_ptr<QMessageBox> box = CreateClosingMessage(kind, text, offered);
    const QAbstractButton *pressed = dialogs_->AskChoice(*box);
    // The name is copied while the box, which owns the button, is still alive. With no button
    // pressed it stays empty, matches no entry and ends in Ok below.
    const QString name = pressed != nullptr ? pressed->objectName() : QString();
    for (const ChoiceButton &button : kChoiceButtons) {
        if (name == QLatin1String(button.name))
            return button.choice;
    }
    return ClosingChoice::Ok;
}

void MainWindow::ShowFindings(const RunFindings &findings)
{
    // The dialog reads the findings by reference; as a local it is gone before this method
    // returns, so the caller may free them afterwards.
    FindingsDialog dialog(findings, this);
    dialogs_->ShowFindings(dialog);
}

std::unique_ptr<QFileDialog> MainWindow::CreateReportSaveDialog(const std::string &suggested)
{
    auto dialog = std::make_unique<QFileDialog>(this, QString::fromUtf8(layout::kSaveTitle));
    dialog->setObjectName(QStringLiteral("report_save_dialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Allows a name that does not exist yet, which a new report needs.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QString::fromUtf8(layout::kSaveFilterName));
    // Added to a name typed without an extension.
    dialog->setDefaultSuffix(QString::fromUtf8(layout::kSaveExtension));
    // Fills in the suggested name; when it is a full path, the dialog also moves to its folder.
    dialog->selectFile(PathText(suggested));
    return dialog;
}

std::string MainWindow::AskReportPath(const std::string &suggested)
{
    const std::unique_ptr<QFileDialog> dialog = CreateReportSaveDialog(suggested);
    const QString chosen = dialogs_->ChooseSavePath(*dialog);
    // An empty string tells the session that the user cancelled.
    return chosen.isEmpty() ? std::string() : PathBytes(chosen);
}
