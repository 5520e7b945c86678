// The main window's side of the options and of a run's findings: the Options
// dialog, the closing message with Details... and Save report..., the
// findings dialog and the report's save dialog. The flow between them is the
// session's.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "findings_dialog.h"
#include "findings_layout.h"
#include "main_window.h"
#include "options_dialog.h"
#include "window_dialogs.h"
#include "window_paths.h"

namespace layout = findings_layout;

// Lets the user change `options` in place. They are overwritten only when the dialog is accepted,
// so a cancel returns false and leaves the caller's values as they were.
bool MainWindow::EditOptions(WindowOptions &options)
{
    OptionsDialog dialog(options, this);
    if (!dialogs_->EditOptions(dialog))
        return false;
    options = dialog.Choices();
    return true;
}

// Builds the box without showing it. AskClosingChoice tells the buttons apart by the object names
// given here, so a name changed here must change there too.
std::unique_ptr<QMessageBox> MainWindow::CreateClosingMessage(MessageKind kind, const std::string &text)
{
    auto box = std::make_unique<QMessageBox>(
        kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Warning,
        QApplication::applicationName(), QString::fromLocal8Bit(text), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("closing_message"));
    QPushButton *ok = box->addButton(QString::fromUtf8(layout::kOkButton), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok_button"));
    box->addButton(QString::fromUtf8(layout::kDetailsButton), QMessageBox::ActionRole)
        ->setObjectName(QStringLiteral("details_button"));
    box->addButton(QString::fromUtf8(layout::kSaveReportButton), QMessageBox::ActionRole)
        ->setObjectName(QStringLiteral("save_report_button"));
    box->setDefaultButton(ok);
    // No button has a reject role, so Qt would find no escape button by itself. Naming OK makes
    // Escape and the title bar's close button work and count as OK.
    box->setEscapeButton(ok);
    return box;
}

// Shows a fresh box for each question and turns the pressed button into a ClosingChoice by its
// object name.
ClosingChoice MainWindow::AskClosingChoice(MessageKind kind, const std::string &text)
{
    const std::unique_ptr<QMessageBox> box = CreateClosingMessage(kind, text);
    // The button belongs to the box, so its name is read while the box is still alive. Null gives
    // an empty name, which matches neither comparison and ends as Ok.
    const QAbstractButton *pressed = dialogs_->AskChoice(*box);
    const QString name = pressed != nullptr ? pressed->objectName() : QString();
    if (name == QLatin1String("details_button"))
        return ClosingChoice::Details;
    if (name == QLatin1String("save_report_button"))
        return ClosingChoice::SaveReport;
    return ClosingChoice::Ok;
}

void MainWindow::ShowFindings(const RunFindings &findings)
{
    FindingsDialog dialog(findings, this);
    dialogs_->ShowFindings(dialog);
}

std::unique_ptr<QFileDialog> MainWindow::CreateReportSaveDialog(const std::string &suggested)
{
    auto dialog = std::make_unique<QFileDialog>(this, QString::fromUtf8(layout::kSaveTitle));
    dialog->setObjectName(QStringLiteral("report_save_dialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QString::fromUtf8(layout::kSaveFilterName));
    // Added by the dialog to a name typed without an extension.
    dialog->setDefaultSuffix(QString::fromUtf8(layout::kSaveExtension));
    dialog->selectFile(PathText(suggested));
    return dialog;
}

// Gives the path in the session's byte form; an empty string stands for a cancelled dialog.
std::string MainWindow::AskReportPath(const std::string &suggested)
{
    const std::unique_ptr<QFileDialog> dialog = CreateReportSaveDialog(suggested);
    const QString chosen = dialogs_->ChooseSavePath(*dialog);
    return chosen.isEmpty() ? std::string() : PathBytes(chosen);
}
