#pragma once
// The main window: the list of input files, the target and mode choices, the
// record counter and the buttons. It owns the four chart stores for its whole
// life and drives the conversion run on the user-interface thread.

#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QWidget>

#include "conversion_run.h"

class AAF;
class QCK;
class QDialog;
class QFileDialog;
class QLabel;
class QListWidget;
class QPushButton;
class RadioGroup;
class WindowDialogs;

class TForm1 : public QWidget, public RunObserver {
    Q_OBJECT

public:
    // Throws std::bad_alloc when a store cannot be created.
    TForm1();
    ~TForm1() override;

    // The About box shown by "About..."; created after the window.
    void SetAboutBox(QDialog *about_box);
    // Replaces the open dialog and message boxes (tests answer them).
    void SetDialogs(WindowDialogs &dialogs);
    // Outputs go to the folder of the executable unless set otherwise; where
    // it cannot be written, to "Kelmora" in the documents folder.
    void SetOutputFolder(const std::string &folder);
    void SetDocumentsFolder(const std::string &folder);

    // The entries of `Box`, in list order, as the paths the engine takes.
    std::vector<std::string> FileList() const;
    // Adds files as the open dialog's choice is added.
    void AddFiles(const QStringList &paths);
    bool running() const { return run_ && run_->running(); }

    // RunObserver
    void ShowCounter(int counter) override;
    void ProcessPendingEvents() override;
    void SelectEntry(int index) override;

    QPushButton *AddButton;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button1;
    QListWidget *Box;
    RadioGroup *Group1;
    RadioGroup *Group2;
    QLabel *Numero;
    QPushButton *ConvertButton;
    QLabel *Label1;
    QPushButton *Button6;

    std::unique_ptr<AAF> OutputAaf;
    std::unique_ptr<QCK> OutputQck;
    std::unique_ptr<AAF> InputAaf;
    std::unique_ptr<QCK> InputQck;
    bool AbortFlag = false;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    // `OpenDialog1` lives only while it is shown, so that its folder
    // watcher thread does not stay alive through the runs.
    std::unique_ptr<QFileDialog> CreateOpenDialog1();
    void ConnectHandlers();

    void AddButtonClick();
    void Button3Click();
    void Button4Click();
    void Button1Click();
    void BoxKeyDown(int key, Qt::KeyboardModifiers shift);
    void ConvertButtonClick();
    void Button6Click();
    void FormClose();

    void RemoveSelectedEntry();
    void ShowEntries(const std::vector<std::string> &entries);
    void SetRunControlsEnabled(bool enabled);
    bool HandleFileDrop(QEvent *event);

    std::unique_ptr<ConversionRun> run_;
    std::unique_ptr<WindowDialogs> modal_dialogs_;
    WindowDialogs *dialogs_;
    QDialog *about_box_ = nullptr;
    std::string output_folder_;
    std::string documents_folder_;
    QString open_dialog_folder_;
    QElapsedTimer counter_painted_;
    bool close_requested_ = false;
};
