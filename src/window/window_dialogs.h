#pragma once
// The modal conversations of the main window: the open, folder and save
// dialogs, the message boxes, the Options and the findings dialog, and the
// file manager opened on the output folder. The window asks through this
// interface so that tests can answer in place of a person.

#include <QMessageBox>
#include <QStringList>

class FindingsDialog;
class OptionsDialog;
class QAbstractButton;
class QFileDialog;
class QWidget;

class WindowDialogs {
public:
    virtual ~WindowDialogs() = default;
    // Shows the prepared open dialog; the chosen files, empty when cancelled.
    virtual QStringList ChooseFiles(QFileDialog &dialog) = 0;
    // Shows the prepared folder dialog; the folder chosen, empty when
    // cancelled.
    virtual QString ChooseFolder(QFileDialog &dialog) = 0;
    // A warning with the buttons Yes and No; true only for Yes.
    virtual bool AskYesNo(QWidget *parent, const QString &question) = 0;
    // A message with a single OK button.
    virtual void ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text) = 0;
    // Shows the prepared message box; the button pressed, null when it was
    // closed otherwise.
    virtual QAbstractButton *AskChoice(QMessageBox &box) = 0;
    // Shows the prepared save dialog; the path chosen, empty when cancelled.
    virtual QString ChooseSavePath(QFileDialog &dialog) = 0;
    // Shows the Options dialog; true for OK.
    virtual bool EditOptions(OptionsDialog &dialog) = 0;
    virtual void ShowFindings(FindingsDialog &dialog) = 0;
    // The desktop's file manager on `folder`.
    virtual void OpenFolder(const QString &folder) = 0;
};

// The real dialogs, shown modally to the user.
class ModalWindowDialogs : public WindowDialogs {
public:
    QStringList ChooseFiles(QFileDialog &dialog) override;
    QString ChooseFolder(QFileDialog &dialog) override;
    bool AskYesNo(QWidget *parent, const QString &question) override;
    void ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text) override;
    QAbstractButton *AskChoice(QMessageBox &box) override;
    QString ChooseSavePath(QFileDialog &dialog) override;
    bool EditOptions(OptionsDialog &dialog) override;
    void ShowFindings(FindingsDialog &dialog) override;
    void OpenFolder(const QString &folder) override;
};
