#pragma once
// The About box: the program's picture, its name and credit lines, and which
// formats it reads and writes. Created hidden with the main window, shown
// modally by "About...".

#include <windows.h>

#include <array>

struct IPicture;

class AboutBox {
public:
    AboutBox();
    ~AboutBox();
    AboutBox(const AboutBox &) = delete;
    AboutBox &operator=(const AboutBox &) = delete;

    // Shows the box centred on the screen, with `owner` disabled, until it
    // is closed by OK, Enter, Escape or its close button.
    void ShowModal(HWND owner);
    HWND handle() const { return window_; }
    bool showing() const { return showing_; }

    HWND top_panel = nullptr;
    HWND picture_box = nullptr;
    HWND product_name = nullptr;
    HWND description = nullptr;
    HWND authors = nullptr;
    HWND licence = nullptr;
    HWND zone_data = nullptr;
    HWND zone_map = nullptr;
    HWND talmiron_input = nullptr;
    HWND morinus_input = nullptr;
    HWND aaf_input = nullptr;
    HWND qck_input = nullptr;
    HWND input_brace = nullptr;
    HWND aaf_output = nullptr;
    HWND qck_output = nullptr;
    HWND num_output = nullptr;
    HWND csv_output = nullptr;
    HWND hor_output = nullptr;
    HWND ok_button = nullptr;
    HWND hints = nullptr;
    IPicture *picture() const { return picture_; }

private:
    template <typename Owner>
    friend LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void CreateControls();
    void Layout();
    void DrawPicture(const DRAWITEMSTRUCT &item);
    bool IsFormatLabel(HWND control) const;
    int Scaled(int pixels) const;

    HWND window_ = nullptr;
    UINT dpi_ = 96;
    bool showing_ = false;
    IPicture *picture_ = nullptr;
    // One font for each face of the labels.
    static constexpr size_t kFaceCount = 6;
    std::array<HFONT, kFaceCount> fonts_{};
};
