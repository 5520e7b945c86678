/*
 * Builds and runs a modal box made of static controls, a picture and an OK button. The constructor
 * creates the hidden window and its controls at zero size, and Layout then gives them fonts, sizes
 * and places from the 96-DPI figures in about_layout; a DPI change only runs Layout again. The
 * label table and kLabelMembers are walked with one shared index for creating, hinting, placing
 * and colouring, so their orders must agree. Closing merely clears showing_: the window, picture
 * and fonts live until the destructor.
 */
#include "about_box.h"

#include <commctrl.h>
#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "window_layout.h"
#include "modal_loop.h"
#include "owner_window_procedure.h"
#include "resource_ids.h"
#include "encodings.h"
#include "window_fonts.h"

namespace {

constexpr wchar_t kWindowClass[] = L"KelmoraAboutBox";
constexpr COLORREF kMaroon = RGB(0x80, 0x00, 0x00);
// WS_VISIBLE is left out, so the window stays hidden after it is created.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

namespace layout = about_layout;
using layout::AboutFace;

// The labels of the table, in its order.
HWND AboutBox::*const kLabelMembers[] = {
    &AboutBox::product_name, &AboutBox::description, &AboutBox::authors,    &AboutBox::licence,
    &AboutBox::zone_data,    &AboutBox::zone_map,    &AboutBox::talmiron_input, &AboutBox::morinus_input,
    &AboutBox::aaf_input,    &AboutBox::qck_input,    &AboutBox::input_brace,
    &AboutBox::aaf_output,   &AboutBox::qck_output,  &AboutBox::num_output, &AboutBox::csv_output,
    &AboutBox::hor_output,
};
// This catches a missing entry but not two swapped ones, which would give each control the other's
// caption, hint and place.
static_assert(std::size(kLabelMembers) == std::size(layout::kLabels));

// The static control's style for a label's face.
DWORD StyleOf(AboutFace face)
{
    // Layout compares the result with SS_LEFTNOWORDWRAP to find the labels it may widen, so a face
    // moved into or out of the default case also changes how its width is set.
    switch (face) {
    case AboutFace::ProductName:
    case AboutFace::Credit: return SS_CENTER;
    case AboutFace::Brace: return SS_LEFT | SS_CENTERIMAGE;
    default: return SS_LEFTNOWORDWRAP;
    }
}

// The About picture, a GIF compiled into the program, as a picture object.
IPicture *LoadAboutPicture()
{
    // Returns null when the resource is missing or cannot be decoded, and DrawPicture then paints
    // nothing. Otherwise the caller owns one reference, which the destructor releases.
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(kAboutPicture), RT_RCDATA);
    if (!found)
        return nullptr;
    const DWORD size = SizeofResource(module, found);
    const void *bytes = LockResource(LoadResource(module, found));
    // Resource memory is not a global handle a stream can own, so the bytes are copied;
    // CreateStreamOnHGlobal needs a block allocated as movable.
    const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!bytes || !copy)
        return nullptr;
    std::memcpy(GlobalLock(copy), bytes, size);
    GlobalUnlock(copy);
    IStream *stream = nullptr;
    IPicture *picture = nullptr;
    // TRUE hands the block to the stream, which frees it at its last Release. That is why only the
    // failing branch calls GlobalFree; freeing it after success as well would release it twice.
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
    // The extra character is room for the NUL. GetWindowTextW returns the count without it, so the
    // second resize leaves only the text to be measured.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    const HDC device = GetDC(control);
    const HGDIOBJ previous = SelectObject(device, font);
    SIZE size = {};
    GetTextExtentPoint32W(device, text.c_str(), static_cast<int>(text.size()), &size);
    // A font must not stay selected in a device context that is given back, so the previous one is
    // restored before the release.
    SelectObject(device, previous);
    ReleaseDC(control, device);
    return size.cx;
}

}  // namespace

AboutBox::AboutBox()
{
    RegisterOwnerWindowClass<AboutBox>(kWindowClass, nullptr);
    window_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kWindowClass,
                              WideFromUtf8(layout::kTitle).c_str(), kStyle, 0, 0, 0, 0,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // The DPI has to be known before Layout, since every size and font height there goes through
    // Scaled.
    dpi_ = GetDpiForWindow(window_);
    picture_ = LoadAboutPicture();
    CreateControls();
    Layout();
}

AboutBox::~AboutBox()
{
    // The window goes first because its controls still use the fonts deleted below. If it was
    // already destroyed, WM_NCDESTROY has set window_ to null and nothing is destroyed twice.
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
    for (size_t i = 0; i < std::size(layout::kLabels); ++i) {
        const layout::AboutLabel &label = layout::kLabels[i];
        // SS_NOTIFY makes a static control take mouse messages instead of passing them through to
        // its parent; without it the hints would not appear.
        this->*kLabelMembers[i] =
            CreateWindowExW(0, WC_STATICW, WideFromUtf8(AboutCaption(label)).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOTIFY | StyleOf(label.face), 0, 0, 0, 0,
                            window_, nullptr, instance, nullptr);
    }
    ok_button = CreateWindowExW(0, WC_BUTTONW, WideFromUtf8(layout::kOkButton.caption).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
                               0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance,
                               nullptr);
    // The panel's bevel lies beneath the parts it holds.
    SetWindowPos(top_panel, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The tooltip is a popup owned by window_, so it is destroyed along with it and needs no
    // cleanup of its own.
    hints = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
    for (size_t i = 0; i < std::size(layout::kLabels); ++i) {
        if (!layout::kLabels[i].hint)
            continue;
        std::wstring hint = WideFromUtf8(layout::kLabels[i].hint);
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        // TTF_IDISHWND says that uId is a control's handle, and TTF_SUBCLASS lets the tooltip
        // watch that control's mouse messages itself, so the message loop need not relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(this->*kLabelMembers[i]);
        // The tool keeps its own copy of the text.
        tool.lpszText = hint.data();
        SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

int AboutBox::Scaled(int pixels) const
{
    // Turns 96-DPI pixels into the window's own, rounded to the nearest: at 144 DPI, 10 becomes
    // 15.
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

void AboutBox::Layout()
{
    // The fonts of the former DPI are deleted once no control uses them.
    static_assert(static_cast<size_t>(AboutFace::Brace) + 1 == kFaceCount);
    // On the first call these are all null, and deleting them at the end does nothing.
    const std::array<HFONT, kFaceCount> former = fonts_;
    for (size_t face = 0; face < kFaceCount; ++face) {
        const layout::FontFace font = layout::FaceFont(static_cast<AboutFace>(face));
        fonts_[face] = WindowFont(WideFromUtf8(font.family).c_str(), Scaled(font.pixels),
                                  font.bold ? FontStyle::Bold : FontStyle::Regular);
    }

    SetClientSize(window_, Scaled(layout::kClientWidth), Scaled(layout::kClientHeight), dpi_);
    // Centring needs the size with frame and caption, so it is read after the client size is set.
    // On a screen 1920 wide, a box 600 wide starts at 660.
    RECT outer = {};
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // All controls are children of the window, not of the panel, so the panel's origin is added
    // for the parts inside it. It is added before scaling, as both figures are in 96-DPI pixels.
    auto place = [this](HWND control, const ControlPlace &at, bool in_panel) {
        const int dx = in_panel ? layout::kPanel.left : 0;
        const int dy = in_panel ? layout::kPanel.top : 0;
        MoveWindow(control, Scaled(at.left + dx), Scaled(at.top + dy), Scaled(at.width), Scaled(at.height), TRUE);
    };
    place(top_panel, layout::kPanel, false);
    place(picture_box, layout::kPicture, true);
    for (size_t i = 0; i < std::size(layout::kLabels); ++i) {
        const layout::AboutLabel &label = layout::kLabels[i];
        HWND control = this->*kLabelMembers[i];
        const HFONT font = fonts_[static_cast<size_t>(label.face)];
        // A copy, since the label table is constant. The measured width is turned back into 96-DPI
        // pixels because place scales it again, and the added 1 makes up for rounding: at 288 DPI
        // a text of 100 pixels gives 33, which would scale to only 99, while 34 gives 102.
        ControlPlace at = label.place;
        // The format names take the width of their text: glyph widths differ
        // a little between font renderers, and a cut-off ")" looks broken.
        if (StyleOf(label.face) == SS_LEFTNOWORDWRAP)
            at.width = std::max(at.width, MulDiv(TextWidth(control, font), USER_DEFAULT_SCREEN_DPI,
                                                 static_cast<int>(dpi_)) + 1);
        place(control, at, label.in_panel);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    place(ok_button, layout::kOkButton.place, true);
    SendMessageW(ok_button, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[static_cast<size_t>(AboutFace::Credit)]), TRUE);
    for (HFONT font : former)
        DeleteObject(font);
}

bool AboutBox::IsFormatLabel(HWND control) const
{
    // Format labels are the table's entries outside the panel. The panel, the picture box and the
    // button are not in the table, so they give false.
    for (size_t i = 0; i < std::size(layout::kLabels); ++i) {
        if (this->*kLabelMembers[i] == control)
            return !layout::kLabels[i].in_panel;
    }
    return false;
}

// The picture stretched to its frame.
void AboutBox::DrawPicture(const DRAWITEMSTRUCT &item)
{
    if (!picture_)
        return;
    // The picture's own size is in HIMETRIC units while the frame is in device pixels; Render
    // takes both and does the stretching.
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
    ShowModalBox(owner, window_, ok_button, showing_);
}

LRESULT AboutBox::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        // OK, Enter (the default button) and Escape close the box.
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
            // The message ends here without DefWindowProcW, which would destroy the window on
            // WM_CLOSE. The box is kept so that it can be shown again.
            showing_ = false;
            return 0;
        }
        break;
    case WM_CLOSE:
        showing_ = false;
        return 0;
    case WM_DRAWITEM:
        // The control is not checked because picture_box is the only owner-drawn one.
        DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT *>(lparam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (IsFormatLabel(reinterpret_cast<HWND>(lparam))) {
            const HDC device = reinterpret_cast<HDC>(wparam);
            SetTextColor(device, kMaroon);
            // The text is drawn without a background of its own, so the returned brush shows
            // behind it. That brush belongs to the system and must not be deleted.
            SetBkMode(device, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_DPICHANGED:
        dpi_ = HIWORD(wparam);
        // Layout sets the size and centres the box itself, so the rectangle suggested in lparam is
        // not used.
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
