#pragma once
// The Options dialog: the code page of the texts, leaving out duplicate
// charts and the report beside the outputs. Created hidden with the
// session's options, shown modally; it only gives back the user's choices.

#include <windows.h>

#include "window_session.h"

class OptionsDialog {
public:
    explicit OptionsDialog(const WindowOptions &options);
    ~OptionsDialog();
    OptionsDialog(const OptionsDialog &) = delete;
    OptionsDialog &operator=(const OptionsDialog &) = delete;

    // Shows the dialog centred on `owner`, disabled meanwhile, until OK,
    // Cancel, Enter, Escape or its close button; true for OK and Enter.
    bool ShowModal(HWND owner);
    // The options as the controls show them.
    WindowOptions Choices() const;
    HWND handle() const { return window_; }
    bool showing() const { return showing_; }
    int Scaled(int pixels) const;

    HWND code_page_label = nullptr;
    HWND code_page_choice = nullptr;
    HWND skip_duplicates_check = nullptr;
    HWND check_zones_check = nullptr;
    HWND fix_zones_check = nullptr;
    HWND report_check = nullptr;
    HWND ok_button = nullptr;
    HWND cancel_button = nullptr;
    HWND hints = nullptr;

private:
    template <typename Owner>
    friend LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void CreateControls(const WindowOptions &options);
    void Layout();

    HWND window_ = nullptr;
    UINT dpi_ = 96;
    bool showing_ = false;
    bool accepted_ = false;
    HFONT font_ = nullptr;
};
