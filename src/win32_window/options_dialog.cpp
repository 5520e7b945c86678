/*
 * Builds a small modal dialog from plain Win32 controls, fills it from a WindowOptions and reads
 * the user's choices back. The constructor creates the window hidden, then its controls, then
 * sizes and places them for the monitor's dots per inch. ShowModal hands the `showing_` flag to
 * the modal loop, and the message handler ends that loop by clearing it, with `accepted_` telling
 * OK from the other ways out. The choices are kept nowhere but in the controls, so they can be
 * read only while the window exists.
 */
#include "options_dialog.h"

#include <commctrl.h>

#include <iterator>

#include "modal_loop.h"
#include "window_layout.h"
#include "owner_window_procedure.h"
#include "encodings.h"
#include "window_fonts.h"
#include "window_hints.h"

namespace {

namespace layout = options_layout;

constexpr wchar_t kWindowClass[] = L"KelmoraOptionsDialog";
// Room below the closed code page choice for its open list of six items.
constexpr int kOpenListHeight = 120;

// Created with no size, as Layout gives each control its place. For a child window the menu
// argument carries the control's identifier.
HWND MakeControl(HWND parent, const wchar_t *kind, const char *caption, DWORD style, int id)
{
    return CreateWindowExW(0, kind, WideFromUtf8(caption).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

bool Checked(HWND check)
{
    return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace

OptionsDialog::OptionsDialog(const WindowOptions &options)
{
    RegisterOwnerWindowClass<OptionsDialog>(kWindowClass, nullptr);
    window_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kWindowClass,
                              WideFromUtf8(layout::kTitle).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                              0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // Read from the finished window and before Layout, whose sizes and font all depend on it.
    dpi_ = GetDpiForWindow(window_);
    CreateControls(options);
    Layout();
}

// The window goes first, since its controls still use the font. Its handle is already null if
// WM_NCDESTROY came earlier.
OptionsDialog::~OptionsDialog()
{
    if (window_)
        DestroyWindow(window_);
    DeleteObject(font_);
}

// Created in the order of tabbing.
void OptionsDialog::CreateControls(const WindowOptions &options)
{
    // Controls with the identifier -1 are told apart by their handles in Handle; only OK and
    // Cancel need identifiers of their own.
    code_page_label = MakeControl(window_, WC_STATICW, layout::kCodePageLabel.caption, SS_LEFT, -1);
    code_page_choice = MakeControl(window_, WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, -1);
    // The list is not sorted, so an item's index is its index in the table, which Choices relies
    // on.
    for (const layout::CodePageItem &item : layout::kCodePageItems)
        SendMessageW(code_page_choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(item.caption).c_str()));
    SendMessageW(code_page_choice, CB_SETCURSEL, static_cast<WPARAM>(layout::CodePageItemOf(options.code_page)), 0);
    skip_duplicates_check = MakeControl(window_, WC_BUTTONW, layout::kSkipDuplicatesCheck.caption,
                                        WS_TABSTOP | BS_AUTOCHECKBOX, -1);
    SendMessageW(skip_duplicates_check, BM_SETCHECK, options.skip_duplicates ? BST_CHECKED : BST_UNCHECKED, 0);
    report_check = MakeControl(window_, WC_BUTTONW, layout::kReportCheck.caption, WS_TABSTOP | BS_AUTOCHECKBOX, -1);
    SendMessageW(report_check, BM_SETCHECK, options.report_beside_outputs ? BST_CHECKED : BST_UNCHECKED, 0);
    check_zones_check = MakeControl(window_, WC_BUTTONW, layout::kCheckZonesCheck.caption,
                                    WS_TABSTOP | BS_AUTOCHECKBOX, -1);
    SendMessageW(check_zones_check, BM_SETCHECK, options.check_zones ? BST_CHECKED : BST_UNCHECKED, 0);
    fix_zones_check =
        MakeControl(window_, WC_BUTTONW, layout::kFixZonesCheck.caption, WS_TABSTOP | BS_AUTOCHECKBOX, -1);
    SendMessageW(fix_zones_check, BM_SETCHECK, options.fix_zones ? BST_CHECKED : BST_UNCHECKED, 0);
    ok_button = MakeControl(window_, WC_BUTTONW, layout::kOkButton.caption, WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    cancel_button =
        MakeControl(window_, WC_BUTTONW, layout::kCancelButton.caption, WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL);

    hints = CreateHints(window_);
    AddHint(hints, window_, code_page_choice, layout::kCodePageChoice.hint);
    AddHint(hints, window_, skip_duplicates_check, layout::kSkipDuplicatesCheck.hint);
    AddHint(hints, window_, report_check, layout::kReportCheck.hint);
    AddHint(hints, window_, check_zones_check, layout::kCheckZonesCheck.hint);
    AddHint(hints, window_, fix_zones_check, layout::kFixZonesCheck.hint);
}

// Rounds to the nearest pixel: at 120 dots per inch, 15 becomes 18.75 and so 19.
int OptionsDialog::Scaled(int pixels) const
{
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

// Runs at creation and again whenever the dots per inch change. The former font, null the first
// time, is deleted last, after every control has been given the new one.
void OptionsDialog::Layout()
{
    const HFONT former = font_;
    font_ = ArialFont(Scaled(window_layout::kFontPixels), FontStyle::Regular);
    SetClientSize(window_, Scaled(layout::kClientWidth), Scaled(layout::kClientHeight), dpi_);
    const std::pair<HWND, ControlPlace> places[] = {
        {code_page_label, layout::kCodePageLabel.place},
        {code_page_choice, layout::kCodePageChoice.place},
        {skip_duplicates_check, layout::kSkipDuplicatesCheck.place},
        {report_check, layout::kReportCheck.place},
        {check_zones_check, layout::kCheckZonesCheck.place},
        {fix_zones_check, layout::kFixZonesCheck.place},
        {ok_button, layout::kOkButton.place},
        {cancel_button, layout::kCancelButton.place},
    };
    for (const auto &[control, at] : places) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        // A drop-down list's height is that of its open list; the closed
        // one takes its height from the font.
        const int height = control == code_page_choice ? at.height + kOpenListHeight : at.height;
        // The room for the open list is added before scaling, so it grows with the rest: at 144
        // dots per inch its 120 pixels become 180.
        MoveWindow(control, Scaled(at.left), Scaled(at.top), Scaled(at.width), Scaled(height), TRUE);
    }
    SendMessageW(hints, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    DeleteObject(former);
}

bool OptionsDialog::ShowModal(HWND owner)
{
    // Cleared at each showing, so that an earlier OK does not count and any end other than OK
    // gives false.
    accepted_ = false;
    CentreOver(window_, owner);
    ShowModalBox(owner, window_, code_page_choice, showing_);
    return accepted_;
}

// Starts from a default WindowOptions, and the caller replaces its options with the result. A new
// option therefore needs a line here as well as a control, or the user's setting is lost.
WindowOptions OptionsDialog::Choices() const
{
    WindowOptions options;
    const LRESULT item = SendMessageW(code_page_choice, CB_GETCURSEL, 0, 0);
    // With nothing selected the index is CB_ERR, which is -1; that, or an index past the table,
    // gives the first item.
    options.code_page = layout::kCodePageItems[item >= 0 && item < static_cast<LRESULT>(std::size(layout::kCodePageItems))
                                                   ? static_cast<size_t>(item)
                                                   : 0]
                            .code_page;
    options.skip_duplicates = Checked(skip_duplicates_check);
    options.report_beside_outputs = Checked(report_check);
    options.check_zones = Checked(check_zones_check);
    options.fix_zones = Checked(fix_zones_check);
    return options;
}

LRESULT OptionsDialog::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        // OK and Enter (the default button) accept; Cancel and Escape do not.
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
            accepted_ = LOWORD(wparam) == IDOK;
            showing_ = false;
            return 0;
        }
        // The zone choices follow each other by the session's rule.
        if (HIWORD(wparam) == BN_CLICKED &&
            (reinterpret_cast<HWND>(lparam) == check_zones_check || reinterpret_cast<HWND>(lparam) == fix_zones_check)) {
            // An automatic check box has already changed its state when BN_CLICKED arrives, so
            // Choices sees the new one. Setting the checks below sends no further BN_CLICKED, so
            // this does not call itself again.
            const WindowOptions followed = FollowingZoneChoice(
                Choices(), reinterpret_cast<HWND>(lparam) == fix_zones_check ? ZoneChoice::FixZones
                                                                             : ZoneChoice::CheckZones);
            SendMessageW(check_zones_check, BM_SETCHECK, followed.check_zones ? BST_CHECKED : BST_UNCHECKED, 0);
            SendMessageW(fix_zones_check, BM_SETCHECK, followed.fix_zones ? BST_CHECKED : BST_UNCHECKED, 0);
            return 0;
        }
        break;
    // Not passed on to DefWindowProcW, which would destroy the window; it stays, hidden by the
    // modal loop, and `accepted_` remains false.
    case WM_CLOSE:
        showing_ = false;
        return 0;
    case WM_DPICHANGED:
        dpi_ = HIWORD(wparam);
        Layout();
        return 0;
    // The last message a window gets; forgetting the handle keeps the destructor from destroying
    // the window a second time.
    case WM_NCDESTROY:
        window_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}
