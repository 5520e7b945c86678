#pragma once
// The main window in the Win32 API: the list of input files, the target and
// mode choices, the record counter and the buttons. It owns the four chart
// stores for its whole life and drives the conversion run on the
// user-interface thread, as the Qt window does on Linux.

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "conversion_run.h"
#include "window_dialogs.h"

class AAF;
class QCK;
class TAboutBox;

inline constexpr char kLabel1Text[] = "The Talmiron chart files will be converted into one database!";

class TForm1 : public RunObserver {
public:
    // Creates the window, hidden; Show() shows it. Throws std::bad_alloc
    // when a store cannot be created.
    TForm1();
    ~TForm1() override;
    TForm1(const TForm1 &) = delete;
    TForm1 &operator=(const TForm1 &) = delete;

    // Null once the window is closed and destroyed.
    HWND handle() const { return window_; }
    void Show(int show_command = SW_SHOWNORMAL);

    // The About box shown by "About..."; created after the window.
    void SetAboutBox(TAboutBox *about_box);
    // Replaces the open dialog and message boxes (tests answer them).
    void SetDialogs(WindowDialogs &dialogs);
    // Outputs go to the folder of the executable unless set otherwise; where
    // it cannot be written, to "Kelmora" in the documents folder.
    void SetOutputFolder(const std::string &folder);
    void SetDocumentsFolder(const std::string &folder);

    // The entries of `Box`, in list order, as the paths the engine takes.
    std::vector<std::string> FileList() const { return entries_; }
    // Adds files (UTF-8 paths) as the open dialog's choice is added.
    void AddFiles(const std::vector<std::string> &paths);
    bool running() const { return run_ && run_->running(); }
    // The chosen item of Group1 or Group2, -1 when none is.
    int TargetIndex() const;
    int ModeIndex() const;
    // The window's size of 96-dot pixels scaled to the monitor's dots per inch.
    int Scaled(int pixels) const;
    UINT dpi() const { return dpi_; }

    // RunObserver
    void ShowCounter(int counter) override;
    void ProcessPendingEvents() override;
    void SelectEntry(int index) override;

    // The controls' identifiers, which their notifications carry.
    enum ControlId : int {
        kAddButton = 101, kButton3, kButton4, kButton1, kBox, kGroup1, kGroup1Item,
        kGroup2 = kGroup1Item + 5, kGroup2Item, kNumero = kGroup2Item + 2, kConvertButton, kLabel1, kButton6
    };

    HWND AddButton = nullptr;
    HWND Button3 = nullptr;
    HWND Button4 = nullptr;
    HWND Button1 = nullptr;
    HWND Box = nullptr;
    HWND Group1 = nullptr;
    std::array<HWND, 5> Group1Items{};
    HWND Group2 = nullptr;
    std::array<HWND, 2> Group2Items{};
    HWND Numero = nullptr;
    HWND ConvertButton = nullptr;
    HWND Label1 = nullptr;
    HWND Button6 = nullptr;
    HWND Hints = nullptr;   // the tooltips of the buttons that have one
    TOpenDialog OpenDialog1;

    std::unique_ptr<AAF> OutputAaf;
    std::unique_ptr<QCK> OutputQck;
    std::unique_ptr<AAF> InputAaf;
    std::unique_ptr<QCK> InputQck;
    bool AbortFlag = false;

    // Each control's place at 96 dots per inch, scaled by Layout().
    struct Place {
        HWND TForm1::*control;
        RECT at;   // left, top, width, height
    };

private:
    template <typename Owner>
    friend LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR id, DWORD_PTR form);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

    void CreateControls();
    void CreateFonts();
    void Layout();
    void SetOpenDialog1();

    void AddButtonClick();
    void Button3Click();
    void Button4Click();
    void Button1Click();
    void BoxKeyDown(WPARAM key);
    void ConvertButtonClick();
    void Button6Click();
    void FormClose();
    void FilesDropped(HDROP drop);

    void PaintCounter();
    void RemoveSelectedEntry();
    void ShowEntries();
    int SelectedIndex() const;
    void SetRunControlsEnabled(bool enabled);
    std::vector<HWND> Controls() const;

    HWND window_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    HFONT italic_font_ = nullptr;
    HFONT bold_font_ = nullptr;
    HFONT convert_font_ = nullptr;
    HBRUSH list_background_ = nullptr;
    std::vector<std::string> entries_;
    std::unique_ptr<ConversionRun> run_;
    ModalWindowDialogs modal_dialogs_;
    WindowDialogs *dialogs_ = &modal_dialogs_;
    TAboutBox *about_box_ = nullptr;
    std::string output_folder_;
    std::string documents_folder_;
    std::chrono::steady_clock::time_point input_polled_{};
    int counter_ = 0;
    std::wstring numero_text_ = L"0";
    bool close_requested_ = false;
};

// Hands a message to the window it is for, tab and arrow keys included;
// used by every message loop of the program.
void DispatchWindowMessage(MSG &message);
