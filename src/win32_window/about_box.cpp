#include "about_box.h"

#include <commctrl.h>
#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "main_window.h"
#include "owner_window_procedure.h"
#include "resource_ids.h"
#include "window_fonts.h"

namespace {

constexpr wchar_t kWindowClass[] = L"KelmoraAboutBox";
constexpr int kWidth = 372;
constexpr int kHeight = 232;
constexpr COLORREF kMaroon = RGB(0x80, 0x00, 0x00);
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

enum FontIndex { kRegular, kProduct, kNarrowInput, kInput, kOutput, kBrace };

struct Label {
    HWND AboutBox::*control;
    const wchar_t *text;
    const wchar_t *hint;   // null: none
    RECT at;               // left, top, width, height, in the box or in top_panel
    bool in_panel;
    FontIndex font;
    DWORD style;
};

const Label kLabels[] = {
    {&AboutBox::product_name, L"Kelmora " KELMORA_VERSION_W, nullptr, {128, 6, 207, 42}, true, kProduct, SS_CENTER},
    {&AboutBox::description, L"Chart database converter", nullptr, {128, 50, 207, 16}, true, kRegular, SS_CENTER},
    {&AboutBox::authors, L"Written by the Kelmora developers", nullptr, {128, 70, 207, 16}, true, kRegular, SS_CENTER},
    {&AboutBox::licence, L"Free to use and to pass on", nullptr, {128, 88, 207, 16}, true, kRegular, SS_CENTER},
    {&AboutBox::talmiron_input, L"Talmiron", L"Talmiron", {10, 149, 45, 16}, false, kNarrowInput, SS_LEFTNOWORDWRAP},
    {&AboutBox::aaf_input, L".AAF", L"MegaStar, AstroSys", {18, 179, 30, 16}, false, kInput, SS_LEFTNOWORDWRAP},
    {&AboutBox::qck_input, L".QCK", L"Solar Fire, Kepler, Janus", {18, 207, 32, 16}, false, kInput, SS_LEFTNOWORDWRAP},
    {&AboutBox::input_brace, L"}", nullptr, {60, 138, 31, 86}, false, kBrace, SS_LEFT | SS_CENTERIMAGE},
    {&AboutBox::aaf_output, L".AAF (MegaStar, AstroSys)", L"MegaStar, AstroSys", {95, 146, 149, 15}, false, kOutput, SS_LEFTNOWORDWRAP},
    {&AboutBox::qck_output, L".QCK (Solar Fire, Kepler, Janus)", L"Solar Fire, Kepler, Janus", {95, 163, 177, 15}, false,
     kOutput, SS_LEFTNOWORDWRAP},
    {&AboutBox::num_output, L".NUM (Numerology)", L"Numerology", {95, 179, 108, 15}, false, kOutput, SS_LEFTNOWORDWRAP},
    {&AboutBox::csv_output, L".CSV (Excel)", L"Excel", {95, 196, 69, 15}, false, kOutput, SS_LEFTNOWORDWRAP},
    {&AboutBox::hor_output, L".HOR (Morinus, Valens)", L"Morinus", {95, 212, 130, 15}, false, kOutput, SS_LEFTNOWORDWRAP},
};

constexpr RECT kPanel = {2, 2, 359, 141};
constexpr RECT kPicture = {6, 5, 110, 130};
constexpr RECT kOkButton = {202, 115, 65, 21};

// The About picture, a GIF compiled into the program, as a picture object.
IPicture *LoadAboutPicture()
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(kAboutPicture), RT_RCDATA);
    if (!found)
        return nullptr;
    const DWORD size = SizeofResource(module, found);
    const void *bytes = LockResource(LoadResource(module, found));
    const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!bytes || !copy)
        return nullptr;
    std::memcpy(GlobalLock(copy), bytes, size);
    GlobalUnlock(copy);
    IStream *stream = nullptr;
    IPicture *picture = nullptr;
    if (CreateStreamOnHGlobal(copy, TRUE, &stream) == S_OK) {
        if (OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                           reinterpret_cast<void **>(&picture)) != S_OK)
            picture = nullptr;
        stream->Release();
    } else {
        GlobalFree(copy);
    }
    return picture;
}

// The width of a control's text in `font`, in the monitor's pixels.
int TextWidth(HWND control, HFONT font)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    const HDC device = GetDC(control);
    const HGDIOBJ previous = SelectObject(device, font);
    SIZE size = {};
    GetTextExtentPoint32W(device, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(device, previous);
    ReleaseDC(control, device);
    return size.cx;
}

}  // namespace

AboutBox::AboutBox()
{
    RegisterOwnerWindowClass<AboutBox>(kWindowClass, nullptr);
    window_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kWindowClass, L"About", kStyle, 0, 0, 0, 0,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
    dpi_ = GetDpiForWindow(window_);
    picture_ = LoadAboutPicture();
    CreateControls();
    Layout();
}

AboutBox::~AboutBox()
{
    if (window_)
        DestroyWindow(window_);
    if (picture_)
        picture_->Release();
    for (HFONT font : fonts_)
        DeleteObject(font);
}

void AboutBox::CreateControls()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    top_panel = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_SUNKEN, 0, 0, 0, 0, window_, nullptr,
                             instance, nullptr);
    picture_box = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_OWNERDRAW, 0, 0, 0, 0, window_,
                                  nullptr, instance, nullptr);
    for (const Label &label : kLabels)
        this->*label.control = CreateWindowExW(0, WC_STATICW, label.text,
                                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOTIFY | label.style, 0, 0, 0, 0,
                                               window_, nullptr, instance, nullptr);
    ok_button = CreateWindowExW(0, WC_BUTTONW, L"OK", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
                               0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance,
                               nullptr);
    // The panel's bevel lies beneath the parts it holds.
    SetWindowPos(top_panel, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    hints = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
    for (const Label &label : kLabels) {
        if (!label.hint)
            continue;
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(this->*label.control);
        tool.lpszText = const_cast<wchar_t *>(label.hint);
        SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

int AboutBox::Scaled(int pixels) const
{
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

void AboutBox::Layout()
{
    // The fonts of the former DPI are deleted once no control uses them.
    const std::array<HFONT, 6> former = fonts_;
    fonts_[kRegular] = ArialFont(Scaled(12), FontStyle::Regular);
    fonts_[kProduct] = ArialFont(Scaled(15), FontStyle::Bold);
    fonts_[kNarrowInput] = WindowFont(L"Arial Narrow", Scaled(13), FontStyle::Bold);
    fonts_[kInput] = ArialFont(Scaled(13), FontStyle::Bold);
    fonts_[kOutput] = ArialFont(Scaled(12), FontStyle::Bold);
    fonts_[kBrace] = ArialFont(Scaled(77), FontStyle::Regular);

    SetClientSize(window_, Scaled(kWidth), Scaled(kHeight), dpi_);
    RECT outer = {};
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    auto place = [this](HWND control, const RECT &at, bool in_panel) {
        const int dx = in_panel ? kPanel.left : 0;
        const int dy = in_panel ? kPanel.top : 0;
        MoveWindow(control, Scaled(at.left + dx), Scaled(at.top + dy), Scaled(at.right), Scaled(at.bottom), TRUE);
    };
    place(top_panel, kPanel, false);
    place(picture_box, kPicture, true);
    for (const Label &label : kLabels) {
        HWND control = this->*label.control;
        RECT at = label.at;
        // The format names take the width of their text: glyph widths differ
        // a little between font renderers, and a cut-off ")" looks broken.
        if (label.style == SS_LEFTNOWORDWRAP)
            at.right = std::max<LONG>(at.right, MulDiv(TextWidth(control, fonts_[label.font]), USER_DEFAULT_SCREEN_DPI,
                                                       static_cast<int>(dpi_)) + 1);
        place(control, at, label.in_panel);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[label.font]), TRUE);
    }
    place(ok_button, kOkButton, true);
    SendMessageW(ok_button, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[kRegular]), TRUE);
    for (HFONT font : former)
        DeleteObject(font);
}

bool AboutBox::IsFormatLabel(HWND control) const
{
    for (const Label &label : kLabels) {
        if (this->*label.control == control)
            return !label.in_panel;
    }
    return false;
}

// The picture stretched to its frame.
void AboutBox::DrawPicture(const DRAWITEMSTRUCT &item)
{
    if (!picture_)
        return;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture_->get_Width(&width);
    picture_->get_Height(&height);
    const RECT &frame = item.rcItem;
    // Pictures count from their bottom edge.
    picture_->Render(item.hDC, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, 0, height,
                     width, -height, nullptr);
}

void AboutBox::ShowModal(HWND owner)
{
    EnableWindow(owner, FALSE);
    showing_ = true;
    ShowWindow(window_, SW_SHOW);
    SetFocus(ok_button);
    MSG message;
    while (showing_) {
        if (!GetMessageW(&message, nullptr, 0, 0)) {
            // Ending the program: the main loop must see the quit too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        DispatchWindowMessage(message);
    }
    showing_ = false;
    EnableWindow(owner, TRUE);
    ShowWindow(window_, SW_HIDE);
    SetActiveWindow(owner);
}

LRESULT AboutBox::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        // OK, Enter (the default button) and Escape close the box.
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
            showing_ = false;
            return 0;
        }
        break;
    case WM_CLOSE:
        showing_ = false;
        return 0;
    case WM_DRAWITEM:
        DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (IsFormatLabel(reinterpret_cast<HWND>(lparam))) {
            const HDC device = reinterpret_cast<HDC>(wparam);
            SetTextColor(device, kMaroon);
            SetBkMode(device, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_DPICHANGED:
        dpi_ = HIWORD(wparam);
        Layout();
        return 0;
    case WM_NCDESTROY:
        window_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}
