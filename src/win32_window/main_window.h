#pragma once
// The main window in the Win32 API: the list of input files, the output
// folder, the target and mode choices, the chart counter with the progress
// bar, and the buttons. A thin view, as the Qt window is on Linux: it
// forwards the user's actions to its WindowSession, which holds the list, the
// settings, the stores and the run, and shows what the session tells it.

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "registry_settings.h"
#include "window_dialogs.h"
#include "window_session.h"

class AboutBox;
class ChartViewer;

class MainWindow : private WindowView {
public:
    // Creates the window, hidden; Show() shows it. The options and the output
    // folder are remembered under HKEY_CURRENT_USER\`settings_key`. Throws
    // std::bad_alloc when a store cannot be created.
    explicit MainWindow(const wchar_t *settings_key = kSettingsKey);
    ~MainWindow() override;
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    // Null once the window is closed and destroyed.
    HWND handle() const { return window_; }
    void Show(int show_command = SW_SHOWNORMAL);

    // The About box shown by "About..."; created after the window.
    void SetAboutBox(AboutBox *about_box);
    // Replaces the open dialog and message boxes (tests answer them).
    void SetDialogs(WindowDialogs &dialogs);

    // Adds files (UTF-8 paths) as the open dialog's choice is added.
    void AddFiles(const std::vector<std::string> &paths) { session_.AddFiles(paths); }
    WindowSession &session() { return session_; }
    const WindowSession &session() const { return session_; }
    // The checked item of the target or the mode group, -1 when none is.
    int CheckedTarget() const;
    int CheckedMode() const;
    // The window's size of 96-dot pixels scaled to the monitor's dots per inch.
    int Scaled(int pixels) const;
    UINT dpi() const { return dpi_; }
    // The chart viewers opened from the list, the closed ones among them
    // until the next opens.
    const std::vector<std::unique_ptr<ChartViewer>> &chart_viewers() const { return chart_viewers_; }

    // The controls' identifiers, which their notifications carry.
    enum ControlId : int {
        kAddFilesButton = 101, kRemoveFileButton, kClearListButton, kAboutButton, kFileList, kTargetGroup,
        kTargetItem, kModeGroup = kTargetItem + 5, kModeItem, kChartCounter = kModeItem + 2, kConvertButton,
        kTalmironNote, kAbortButton, kOptionsButton, kAddFolderButton, kOutputFolderLabel, kOutputFolderField,
        kChangeFolderButton, kChartCounterLabel, kProgressBar
    };

    HWND add_files_button = nullptr;
    HWND add_folder_button = nullptr;
    HWND remove_file_button = nullptr;
    HWND clear_list_button = nullptr;
    HWND options_button = nullptr;
    HWND about_button = nullptr;
    HWND file_list = nullptr;
    HWND output_folder_label = nullptr;
    HWND output_folder_field = nullptr;
    HWND change_folder_button = nullptr;
    HWND target_group = nullptr;
    std::array<HWND, kTargetFormats.size()> target_items{};
    HWND mode_group = nullptr;
    std::array<HWND, 2> mode_items{};
    HWND chart_counter_label = nullptr;
    HWND chart_counter = nullptr;
    HWND progress_bar = nullptr;
    HWND convert_button = nullptr;
    HWND talmiron_note = nullptr;
    HWND abort_button = nullptr;
    HWND hints = nullptr;   // the tooltips of the buttons that have one
    TOpenDialog open_dialog;

private:
    template <typename Owner>
    friend LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK FileListProcedure(HWND list, UINT message, WPARAM wparam, LPARAM lparam,
                                              UINT_PTR id, DWORD_PTR owner);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

    void CreateControls();
    void CreateOutputFolderRow();
    void CreateChoiceGroups();
    void CreateRunControls();
    void CreateHints();
    void CreateFonts();
    // The fonts and the first size for the monitor's dots per inch.
    void Layout();
    // Every control at its place for the client area's present size.
    void PlaceControls();
    void SetUpOpenDialog();
    std::vector<HWND> Controls() const;

    void OnCommand(int control);
    void OnAddFiles();
    void OnAbout();
    void OnFileListKeyDown(WPARAM key);
    void OnFilesDropped(HDROP drop);
    void DrawTalmironNote(const DRAWITEMSTRUCT &item);

    // WindowView
    void ShowEntries(const std::vector<std::string> &entries) override;
    void RemoveEntry(int index) override;
    int SelectedEntry() const override;
    void SelectEntry(int index) override;
    void ShowRunning(bool running) override;
    void ShowProgress(long long charts, int thousandths) override;
    void ShowTalmironNote(bool shown) override;
    void ShowOutputFolder(const std::string &folder) override;
    void DeliverPostedEvents() override {}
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
    RegistrySettings settings_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    HFONT italic_font_ = nullptr;
    HFONT bold_font_ = nullptr;
    HFONT convert_font_ = nullptr;
    HBRUSH list_background_ = nullptr;
    ModalWindowDialogs modal_dialogs_;
    WindowDialogs *dialogs_ = &modal_dialogs_;
    AboutBox *about_box_ = nullptr;
    std::wstring counter_text_ = L"0";
    int progress_shown_ = 0;
    std::vector<std::unique_ptr<ChartViewer>> chart_viewers_;
};

// Hands a message to the window it is for, tab and arrow keys included;
// used by every message loop of the program.
void DispatchWindowMessage(MSG &message);
