/*
 * Runs each conversation as a modal exec(), which returns only once the user has closed the
 * dialog, and turns the outcome into a plain value. Dialogs passed by reference stay the caller's,
 * to prepare beforehand and read afterwards.
 */
#include "window_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>

#include "findings_dialog.h"
#include "options_dialog.h"

QStringList ModalWindowDialogs::ChooseFiles(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString ModalWindowDialogs::ChooseFolder(QFileDialog &dialog)
{
    // The emptiness test guards first(), which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool ModalWindowDialogs::AskYesNo(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Enter therefore answers Yes, while Escape or closing the box counts as No.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void ModalWindowDialogs::ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

QAbstractButton *ModalWindowDialogs::AskChoice(QMessageBox &box)
{
    box.exec();
    // The button belongs to the box, so the pointer is good only while the box lives.
    return box.clickedButton();
}

QString ModalWindowDialogs::ChooseSavePath(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool ModalWindowDialogs::EditOptions(OptionsDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

void ModalWindowDialogs::ShowFindings(FindingsDialog &dialog)
{
    dialog.exec();
}

void ModalWindowDialogs::OpenFolder(const QString &folder)
{
    // fromLocalFile keeps a path such as "C:/out" from being parsed as a URL with the scheme "C".
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
