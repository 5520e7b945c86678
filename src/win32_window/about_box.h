#pragma once
// The About box: the program's picture, its name and credit lines, and which
// formats it reads and writes. Created hidden with the main window, shown
// modally by "About...".

#include <windows.h>

#include <array>

struct IPicture;

class TAboutBox {
public:
    TAboutBox();
    ~TAboutBox();
    TAboutBox(const TAboutBox &) = delete;
    TAboutBox &operator=(const TAboutBox &) = delete;

    // Shows the box centred on the screen, with `owner` disabled, until it
    // is closed by OK, Enter, Escape or its close button.
    void ShowModal(HWND owner);
    HWND handle() const { return window_; }
    bool showing() const { return showing_; }

    HWND Panel1 = nullptr;
    HWND ProgramIcon = nullptr;
    HWND ProductName = nullptr;
    HWND Version = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND Label5 = nullptr;
    HWND Label6 = nullptr;
    HWND Label7 = nullptr;
    HWND Label4 = nullptr;
    HWND Label9 = nullptr;
    HWND Label10 = nullptr;
    HWND Label8 = nullptr;
    HWND Label11 = nullptr;
    HWND OKButton = nullptr;
    HWND Hints = nullptr;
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
    std::array<HFONT, 6> fonts_{};
};
