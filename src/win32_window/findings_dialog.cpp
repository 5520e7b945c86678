/*
 * Shows a FindingsTable in a modal window: a virtual list view, a choice of kinds, a search field,
 * a count and a Close button. Construction makes the rows, then the window and its controls, and
 * fills them; ShowModal may follow any time after. User input arrives in Handle, which passes it
 * to the rows and then calls ShowRows, so what is on screen follows the rows. Cell text takes the
 * other way: the table asks for it and GiveCellText fetches it. Layout and PlaceControls work in
 * units of 96 dots per inch and scale to pixels last.
 */
#include "findings_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "window_layout.h"
#include "window_session.h"
#include "modal_loop.h"
#include "owner_window_procedure.h"
#include "review.h"
#include "encodings.h"
#include "window_fonts.h"
#include "window_hints.h"

namespace {

namespace layout = findings_layout;

// A column's index here is also the column number given to Cell, SortBy and sort_column. The
// assertion guards the count only, so the order of both has to be kept in step by hand.
static_assert(std::size(layout::kColumns) == kFindingColumnCount);

constexpr wchar_t kWindowClass[] = L"KelmoraFindingsDialog";
// The controls whose notifications the dialog reads.
constexpr int kShownChoice = 201;
constexpr int kSearchField = 202;
// Room below the closed kind choice for its open list.
constexpr int kOpenListHeight = 140;

// The text of the cell the table asks for, copied into its buffer.
void GiveCellText(const FindingsTable &rows, NMLVDISPINFOW &cell)
{
    LVITEMW &item = cell.item;
    // The list view may ask for something other than text. The other two tests keep the
    // subtraction below from wrapping round at a zero buffer size, and a negative row from
    // becoming a huge index.
    if (!(item.mask & LVIF_TEXT) || item.cchTextMax <= 0 || item.iItem < 0)
        return;
    const std::wstring text = WideFromUtf8(rows.Cell(static_cast<size_t>(item.iItem), item.iSubItem));
    // cchTextMax counts the NUL too.
    const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
    // Text too long for the buffer is cut: with cchTextMax 260, a text of 300 units gives 259 and
    // the NUL. With cchTextMax 1 only the NUL is written.
    text.copy(item.pszText, length);
    item.pszText[length] = L'\0';
}

HWND MakeControl(HWND parent, DWORD extended_style, const wchar_t *kind, const char *caption, DWORD style, int id)
{
    return CreateWindowExW(extended_style, kind, WideFromUtf8(caption).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                           0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

}  // namespace

// The rows exist before the window because messages reach Handle while controls are still being
// made, and the table's requests read rows_. The controls come before Layout, which sends them the
// font, and the columns before ShowRows, which marks one of them.
FindingsDialog::FindingsDialog(const RunFindings &findings) : rows_(std::make_unique<FindingsTable>(findings))
{
    RegisterOwnerWindowClass<FindingsDialog>(kWindowClass, nullptr);
    // Created hidden and without a size: Layout sets the size once the dots per inch are known,
    // and ShowModal the position.
    window_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kWindowClass,
                              WideFromUtf8(layout::kTitle).c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                              0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    dpi_ = GetDpiForWindow(window_);
    CreateControls();
    Layout();
    ShowRows();
}

// DestroyWindow takes the child controls with it, so the font is deleted only when no control uses
// it any more.
FindingsDialog::~FindingsDialog()
{
    if (window_)
        DestroyWindow(window_);
    DeleteObject(font_);
}

// The table holds no rows of its own (LVS_OWNERDATA): it asks for the text
// of each cell it draws, so a run's millions of findings cost nothing more.
// Created in the order of tabbing.
void FindingsDialog::CreateControls()
{
    shown_label = MakeControl(window_, 0, WC_STATICW, layout::kShownLabel.caption, SS_LEFT, -1);
    shown_choice =
        MakeControl(window_, 0, WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kShownChoice);
    // The items go in by enumerator value, and the box has no sorting style, so an item's index
    // can be cast back to FindingsShown in Handle.
    for (int i = 0; i < kFindingsShownCount; ++i)
        SendMessageW(shown_choice, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideFromUtf8(rows_->ShownItem(static_cast<FindingsShown>(i))).c_str()));
    SendMessageW(shown_choice, CB_SETCURSEL, 0, 0);
    search_label = MakeControl(window_, 0, WC_STATICW, layout::kSearchLabel.caption, SS_LEFT, -1);
    search_field = MakeControl(window_, WS_EX_CLIENTEDGE, WC_EDITW, "", WS_TABSTOP | ES_AUTOHSCROLL, kSearchField);
    table = MakeControl(window_, WS_EX_CLIENTEDGE, WC_LISTVIEWW, "",
                        WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS, -1);
    SendMessageW(table, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_LABELTIP,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_LABELTIP);
    for (size_t i = 0; i < std::size(layout::kColumns); ++i) {
        // pszText wants a writable buffer, which must last until the insert message returns.
        std::wstring caption = WideFromUtf8(layout::kColumns[i].caption);
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_SUBITEM;
        column.pszText = caption.data();
        column.iSubItem = static_cast<int>(i);
        SendMessageW(table, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    count_label = MakeControl(window_, 0, WC_STATICW, "", SS_LEFT | SS_NOPREFIX, -1);
    close_button = MakeControl(window_, 0, WC_BUTTONW, layout::kCloseButton.caption, WS_TABSTOP | BS_DEFPUSHBUTTON,
                               IDOK);
    hints = CreateHints(window_);
    AddHint(hints, window_, shown_choice, layout::kShownChoice.hint);
    AddHint(hints, window_, search_field, layout::kSearchField.hint);
}

// MulDiv rounds to the nearest pixel: 10 units at 144 dots per inch become 15.
int FindingsDialog::Scaled(int pixels) const
{
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

void FindingsDialog::Layout()
{
    // The former font is deleted only after the controls and hints have the new one. On the first
    // call it is null.
    const HFONT former = font_;
    font_ = ArialFont(Scaled(window_layout::kFontPixels), FontStyle::Regular);
    for (HWND control : {shown_label, shown_choice, search_label, search_field, table, count_label, close_button})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    SendMessageW(hints, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SetClientSize(window_, Scaled(layout::kClientWidth), Scaled(layout::kClientHeight), dpi_);
    PlaceControls();
    DeleteObject(former);
}

void FindingsDialog::PlaceControls()
{
    RECT client = {};
    GetClientRect(window_, &client);
    // Back from pixels to layout units: a client area 1500 pixels wide at 144 dots per inch counts
    // as 1000. Below the first size the controls keep their first places.
    const int width = std::max(layout::kClientWidth,
                               MulDiv(client.right, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi_)));
    const int height = std::max(layout::kClientHeight,
                                MulDiv(client.bottom, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi_)));
    const std::pair<HWND, const WindowControl &> places[] = {
        {shown_label, layout::kShownLabel},   {shown_choice, layout::kShownChoice},
        {search_label, layout::kSearchLabel}, {search_field, layout::kSearchField},
        {table, layout::kTable},              {count_label, layout::kCountLabel},
        {close_button, layout::kCloseButton},
    };
    for (const auto &[control, at] : places) {
        const ControlPlace place =
            PlaceIn(at.place, at.anchors, layout::kClientWidth, layout::kClientHeight, width, height);
        // A drop-down list's height is that of its open list.
        const int extra = control == shown_choice ? kOpenListHeight : 0;
        MoveWindow(control, Scaled(place.left), Scaled(place.top), Scaled(place.width), Scaled(place.height + extra),
                   TRUE);
    }
    int fixed = 0;
    for (size_t i = 0; i + 1 < std::size(layout::kColumns); ++i) {
        SendMessageW(table, LVM_SETCOLUMNWIDTH, i, Scaled(layout::kColumns[i].width));
        fixed += layout::kColumns[i].width;
    }
    // The table widens with the window, so a window 200 units wider than at first leaves 200 more
    // for the last column. That column never gets narrower than its own listed width.
    const int table_width = layout::kTable.place.width + width - layout::kClientWidth;
    const int last = std::max(layout::kColumns[std::size(layout::kColumns) - 1].width,
                              table_width - layout::kTableChrome - fixed);
    SendMessageW(table, LVM_SETCOLUMNWIDTH, std::size(layout::kColumns) - 1, Scaled(last));
}

void FindingsDialog::ShowRows()
{
    SendMessageW(table, LVM_SETITEMCOUNT, rows_->row_count(), 0);
    InvalidateRect(table, nullptr, FALSE);
    const HWND header = ListView_GetHeader(table);
    for (int column = 0; column < static_cast<int>(kFindingColumnCount); ++column) {
        // The present format is read first so that only the arrow bits change. Clearing both on
        // every column takes the mark off the one sorted before.
        HDITEMW item = {};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, column, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column == rows_->sort_column())
            item.fmt |= rows_->sort_descending() ? HDF_SORTDOWN : HDF_SORTUP;
        Header_SetItem(header, column, &item);
    }
    SetWindowTextW(count_label, WideFromUtf8(rows_->CountLine()).c_str());
}

void FindingsDialog::ShowModal(HWND owner)
{
    CentreOver(window_, owner);
    ShowModalBox(owner, window_, table, showing_);
}

// Messages arrive before CreateWindowExW returns, so window_ must already be set when this first
// runs: the default handling at the end uses it.
LRESULT FindingsDialog::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        // Close, Enter (the default button) and Escape close the dialog.
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
            showing_ = false;
            return 0;
        }
        if (LOWORD(wparam) == kShownChoice && HIWORD(wparam) == CBN_SELCHANGE) {
            const LRESULT item = SendMessageW(shown_choice, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives -1 when nothing is selected.
            if (item >= 0 && item < kFindingsShownCount) {
                rows_->Show(static_cast<FindingsShown>(item));
                ShowRows();
            }
            return 0;
        }
        if (LOWORD(wparam) == kSearchField && HIWORD(wparam) == EN_CHANGE) {
            // One more unit than the text for the NUL, cut off again by the number copied: "abc"
            // needs 4 and leaves 3. An emptied field searches for an empty string.
            std::wstring text(static_cast<size_t>(GetWindowTextLengthW(search_field)) + 1, L'\0');
            text.resize(static_cast<size_t>(GetWindowTextW(search_field, text.data(), static_cast<int>(text.size()))));
            rows_->Search(Utf8FromWide(text));
            ShowRows();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        auto *header = reinterpret_cast<NMHDR *>(lparam);
        // The table has no identifier of its own, so it is told by its handle. The code decides
        // which structure lparam points to.
        if (header->hwndFrom == table && header->code == LVN_GETDISPINFOW) {
            GiveCellText(*rows_, *reinterpret_cast<NMLVDISPINFOW *>(lparam));
            return 0;
        }
        if (header->hwndFrom == table && header->code == LVN_COLUMNCLICK) {
            rows_->SortBy(reinterpret_cast<const NMLISTVIEW *>(lparam)->iSubItem);
            ShowRows();
            return 0;
        }
        break;
    }
    case WM_SIZE:
        if (wparam != SIZE_MINIMIZED)
            PlaceControls();
        return 0;
    case WM_GETMINMAXINFO:
        // The limit is for the whole window, so the frame is added to the first client size.
        reinterpret_cast<MINMAXINFO *>(lparam)->ptMinTrackSize =
            FrameAround(window_, Scaled(layout::kClientWidth), Scaled(layout::kClientHeight));
        return 0;
    case WM_CLOSE:
        // Returning here keeps the default handling from destroying the window, which lasts until
        // the destructor.
        showing_ = false;
        return 0;
    case WM_DPICHANGED:
        dpi_ = HIWORD(wparam);
        Layout();
        return 0;
    case WM_NCDESTROY:
        // Keeps the destructor from destroying the window a second time.
        window_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}
