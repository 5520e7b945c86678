#pragma once
// The main window: the list of input files, the output folder, the target
// and mode choices, the chart counter with the progress bar, and the
// buttons. A thin view: it forwards the user's actions to its WindowSession,
// which holds the list, the settings, the stores and the run, and shows what
// the session tells it.

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "window_session.h"

class QDialog;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QProgressBar;
class QPushButton;
class RadioGroup;
class WindowDialogs;

class MainWindow : public QWidget, private WindowView {
    Q_OBJECT

public:
    // Takes the options and the output folder remembered in the user's
    // QSettings. Throws std::bad_alloc when a store cannot be created.
    MainWindow();
    ~MainWindow() override;

    // The About box shown by "About..."; created after the window.
    void SetAboutBox(QDialog *about_box);
    // Replaces the open dialog and message boxes (tests answer them).
    void SetDialogs(WindowDialogs &dialogs);

    // Adds files as the open dialog's choice is added.
    void AddFiles(const QStringList &paths);
    WindowSession &session() { return session_; }
    const WindowSession &session() const { return session_; }

    QPushButton *add_files_button;
    QPushButton *add_folder_button;
    QPushButton *remove_file_button;
    QPushButton *clear_list_button;
    QPushButton *options_button;
    QPushButton *about_button;
    QListWidget *file_list;
    QLabel *output_folder_label;
    QLineEdit *output_folder_field;
    QPushButton *change_folder_button;
    RadioGroup *target_group;
    RadioGroup *mode_group;
    QLabel *chart_counter_label;
    QLabel *chart_counter;
    QProgressBar *progress_bar;
    QPushButton *convert_button;
    QLabel *talmiron_note;
    QPushButton *abort_button;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Settings;

    void CreateControls();
    void CreateTopButtons();
    void CreateFileList();
    void CreateOutputFolderRow();
    void CreateChoiceGroups();
    void CreateRunControls();
    // Every control at its place for the window's present size.
    void Layout();
    // The open dialog lives only while it is shown, so that its folder
    // watcher thread does not stay alive through the runs.
    std::unique_ptr<QFileDialog> CreateOpenDialog();
    std::unique_ptr<QFileDialog> CreateFolderDialog(FolderPurpose purpose, const std::string &start);
    // The closing message of a run, with the buttons it offers.
    std::unique_ptr<QMessageBox> CreateClosingMessage(MessageKind kind, const std::string &text,
                                                      const std::vector<ClosingChoice> &offered);
    std::unique_ptr<QFileDialog> CreateReportSaveDialog(const std::string &suggested);
    void ConnectHandlers();

    void OnAddFiles();
    void OnAbout();
    bool OnFileDrop(QEvent *event);

    // WindowView
    void ShowEntries(const std::vector<std::string> &entries) override;
    void RemoveEntry(int index) override;
    int SelectedEntry() const override;
    void SelectEntry(int index) override;
    void ShowRunning(bool running) override;
    void ShowProgress(long long charts, int thousandths) override;
    void ShowTalmironNote(bool shown) override;
    void ShowOutputFolder(const std::string &folder) override;
    void DeliverPostedEvents() override;
    bool ProcessInput() override;
    bool AskYesNo(const std::string &question) override;
    void ShowMessage(MessageKind kind, const std::string &text) override;
    std::string ChooseFolder(FolderPurpose purpose, const std::string &start) override;
    EarlierOutputsChoice AskAboutEarlierOutputs(const std::string &question) override;
    bool EditOptions(WindowOptions &options) override;
    ClosingChoice AskClosingChoice(MessageKind kind, const std::string &text,
                                   const std::vector<ClosingChoice> &offered) override;
    void ShowFindings(const RunFindings &findings) override;
    std::string AskReportPath(const std::string &suggested) override;
    void OpenFolder(const std::string &folder) override;
    void Close() override;
    void OpenChartViewer(const std::string &entry, const ListingSettings &settings) override;

    WindowSession session_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<WindowDialogs> modal_dialogs_;
    WindowDialogs *dialogs_;
    QDialog *about_box_ = nullptr;
    QString open_dialog_folder_;
};
