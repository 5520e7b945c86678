#pragma once
// The modal conversations of the main window: the open dialog and the message
// boxes. The window asks through this interface so that tests can answer in
// place of a person.

#include <QMessageBox>
#include <QStringList>

class QFileDialog;
class QWidget;

class WindowDialogs {
public:
    virtual ~WindowDialogs() = default;
    // Shows the prepared open dialog; the chosen files, empty when cancelled.
    virtual QStringList ChooseFiles(QFileDialog &dialog) = 0;
    // A warning with the buttons Yes and No; true only for Yes.
    virtual bool AskYesNo(QWidget *parent, const QString &question) = 0;
    // A message with a single OK button.
    virtual void ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text) = 0;
};

// The real dialogs, shown modally to the user.
class ModalWindowDialogs : public WindowDialogs {
public:
    QStringList ChooseFiles(QFileDialog &dialog) override;
    bool AskYesNo(QWidget *parent, const QString &question) override;
    void ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text) override;
};
