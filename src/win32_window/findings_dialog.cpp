/*
 * Presents the findings of one run in a modal dialog, through a virtual table that is given only a
 * row count. The constructor builds the hidden window and its controls, and ShowModal centres and
 * runs it for as long as showing_ is set. Handle ends that by clearing the flag; the window itself
 * lives until the destructor. For each cell it draws, the table sends LVN_GETDISPINFOW, which
 * GiveCellText answers from findings_.
 */
#include "findings_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "findings_layout.h"
#include "modal_loop.h"
#include "owner_window_procedure.h"
#include "run_findings.h"
#include "wide_text.h"
#include "window_fonts.h"

namespace {

namespace layout = findings_layout;

// Table column i shows entry i of what FindingColumns returns, so a column added to just one of
// the two stops the build.
static_assert(std::size(layout::kColumns) == kFindingColumnCount);

constexpr wchar_t kWindowClass[] = L"KelmoraFindingsDialog";

// The text of the cell the table asks for, copied into its buffer.
void GiveCellText(const RunFindings &findings, NMLVDISPINFOW &cell)
{
    LVITEMW &item = cell.item;
    // The indices are signed, so they are checked against 0 before the casts to size_t. A request
    // that fails a check leaves the table's buffer as it was.
    if (!(item.mask & LVIF_TEXT) || item.cchTextMax <= 0 || item.iItem < 0 ||
        static_cast<size_t>(item.iItem) >= findings.details().size() || item.iSubItem < 0 ||
        static_cast<size_t>(item.iSubItem) >= kFindingColumnCount)
        return;
    // Builds the texts of the whole row, of which one is used for this cell.
    const auto columns = FindingColumns(findings, findings.details()[static_cast<size_t>(item.iItem)]);
    const std::wstring text = WideFromUtf8(columns[static_cast<size_t>(item.iSubItem)]);
    // cchTextMax counts the NUL too.
    const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
    text.copy(item.pszText, length);
    // wstring::copy writes no terminator. With cchTextMax at 10, a text of 12 keeps 9 characters
    // and the NUL goes to index 9.
    item.pszText[length] = L'\0';
}

}  // namespace

FindingsDialog::FindingsDialog(const RunFindings &findings) : findings_(findings)
{
    RegisterOwnerWindowClass<FindingsDialog>(kWindowClass, nullptr);
    // No owner and no size yet: ShowModal receives the owner, and Layout sets the size once the
    // DPI is known.
    window_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kWindowClass,
                              WideFromUtf8(layout::kTitle).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                              0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    dpi_ = GetDpiForWindow(window_);
    CreateControls();
    Layout();
}

FindingsDialog::~FindingsDialog()
{
    // The window goes before the font, which its table and button use until they are destroyed.
    if (window_)
        DestroyWindow(window_);
    DeleteObject(font_);
}

// The table holds no rows of its own (LVS_OWNERDATA): it asks for the text
// of each cell it draws, so a run's millions of findings cost nothing more.
void FindingsDialog::CreateControls()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    table = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                                LVS_SHOWSELALWAYS,
                            0, 0, 0, 0, window_, nullptr, instance, nullptr);
    // The first value is a mask: only these two styles are changed, and the others keep their
    // state.
    SendMessageW(table, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (size_t i = 0; i < std::size(layout::kColumns); ++i) {
        std::wstring caption = WideFromUtf8(layout::kColumns[i].caption);
        LVCOLUMNW column = {};
        // No width is given here, because Layout sets the widths and does so again after each
        // change of DPI.
        column.mask = LVCF_TEXT | LVCF_SUBITEM;
        column.pszText = caption.data();
        column.iSubItem = static_cast<int>(i);
        SendMessageW(table, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    // The count is taken once, so findings added after this would not appear as rows.
    SendMessageW(table, LVM_SETITEMCOUNT, findings_.details().size(), 0);
    // The identifier IDOK is one of the two commands that Handle takes as closing the dialog.
    close_button = CreateWindowExW(0, WC_BUTTONW, WideFromUtf8(layout::kCloseButton.caption).c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
}

int FindingsDialog::Scaled(int pixels) const
{
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

void FindingsDialog::Layout()
{
    // The former font is deleted only after both controls have the new one. On the first call it
    // is null, which DeleteObject merely rejects.
    const HFONT former = font_;
    font_ = ArialFont(Scaled(window_layout::kFontPixels), FontStyle::Regular);
    SetClientSize(window_, Scaled(layout::kClientWidth), Scaled(layout::kClientHeight), dpi_);
    const ControlPlace &at = layout::kTable;
    MoveWindow(table, Scaled(at.left), Scaled(at.top), Scaled(at.width), Scaled(at.height), TRUE);
    for (size_t i = 0; i < std::size(layout::kColumns); ++i)
        SendMessageW(table, LVM_SETCOLUMNWIDTH, i, Scaled(layout::kColumns[i].width));
    const ControlPlace &close = layout::kCloseButton.place;
    MoveWindow(close_button, Scaled(close.left), Scaled(close.top), Scaled(close.width), Scaled(close.height), TRUE);
    for (HWND control : {table, close_button})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    DeleteObject(former);
}

void FindingsDialog::ShowModal(HWND owner)
{
    CentreOver(window_, owner);
    // showing_ is the link to Handle, which runs while the dialog is up and clears it to end the
    // call.
    ShowModalBox(owner, window_, table, showing_);
}

LRESULT FindingsDialog::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        // Close, Enter (the default button) and Escape close the dialog.
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
            // Only the flag changes and the window is kept, so the handles stay valid after
            // ShowModal returns.
            showing_ = false;
            return 0;
        }
        break;
    case WM_NOTIFY: {
        auto *header = reinterpret_cast<NMHDR *>(lparam);
        if (header->hwndFrom == table && header->code == LVN_GETDISPINFOW) {
            GiveCellText(findings_, *reinterpret_cast<NMLVDISPINFOW *>(lparam));
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        // Handled without DefWindowProcW, whose answer to WM_CLOSE is to destroy the window.
        showing_ = false;
        return 0;
    case WM_DPICHANGED:
        // The high word is the new DPI. Layout works from the unscaled measures each time, so
        // rounding does not add up when the dialog moves between screens.
        dpi_ = HIWORD(wparam);
        Layout();
        return 0;
    case WM_NCDESTROY:
        // Keeps the destructor from destroying a window that is already gone.
        window_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}
