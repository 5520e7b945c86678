#pragma once
// The findings dialog: a table of every finding a run kept, one row per chart
// and finding, with the report's columns, and Close.

#include <windows.h>

class RunFindings;

class FindingsDialog {
public:
    // `findings` must outlive the dialog: the table asks for its rows as it
    // draws them.
    explicit FindingsDialog(const RunFindings &findings);
    ~FindingsDialog();
    FindingsDialog(const FindingsDialog &) = delete;
    FindingsDialog &operator=(const FindingsDialog &) = delete;

    // Shows the dialog centred on `owner`, disabled meanwhile, until Close,
    // Enter, Escape or its close button.
    void ShowModal(HWND owner);
    HWND handle() const { return window_; }
    bool showing() const { return showing_; }
    int Scaled(int pixels) const;

    HWND table = nullptr;
    HWND close_button = nullptr;

private:
    template <typename Owner>
    friend LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void CreateControls();
    void Layout();

    const RunFindings &findings_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    bool showing_ = false;
    HFONT font_ = nullptr;
};
