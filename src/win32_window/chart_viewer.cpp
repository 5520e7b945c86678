// The chart viewer's controls and its side of ChartViewerView. The reading,
// the title, the note and the order of the rows live in the session.

#include "chart_viewer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "owner_window_procedure.h"
#include "user_texts.h"
#include "encodings.h"
#include "window_fonts.h"

namespace {

constexpr wchar_t kWindowClass[] = L"KelmoraChartViewer";
constexpr UINT_PTR kPollTimer = 1;
// Both figures are 96-DPI pixels and go through Scaled before use.
constexpr int kMargin = 6;
constexpr int kNoteHeight = 36;
// The columns' widths until the charts are read and measured.
constexpr int kFirstColumnWidth = 90;

// Measures with whatever font is selected in `device`, so the caller must select the table's font
// first.
int TextWidth(HDC device, const std::wstring &text)
{
    SIZE size = {};
    GetTextExtentPoint32W(device, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
}

}  // namespace

// The steps depend on each other: the DPI sets the font size, the font must exist before the
// controls take it, and the session comes after the controls because it is handed this object as
// its view. The timer starts last, as its ticks poll the session.
ChartViewer::ChartViewer(HWND owner, const std::string &entry, const ListingSettings &settings)
{
    RegisterOwnerWindowClass<ChartViewer>(kWindowClass, nullptr);
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (!window_)
        throw std::runtime_error(message_text::kWindowCannotBeCreated);
    dpi_ = GetDpiForWindow(window_);
    font_ = ArialFont(Scaled(kChartViewerFontPixels), FontStyle::Regular);
    CreateControls();
    SetClientSize(window_, Scaled(kChartViewerWidth), Scaled(kChartViewerHeight), dpi_);
    Layout();
    session_ = std::make_unique<ChartViewerSession>(static_cast<ChartViewerView &>(*this), entry, settings);
    SetTimer(window_, kPollTimer, kChartViewerPollMilliseconds, nullptr);
    ShowWindow(window_, SW_SHOWNORMAL);
}

ChartViewer::~ChartViewer()
{
    // Destroying the window sends WM_DESTROY, which ends the session, and WM_NCDESTROY, which
    // clears window_. After the user has closed the window, only the font is left to delete.
    if (window_)
        DestroyWindow(window_);
    DeleteObject(font_);
}

int ChartViewer::Scaled(int pixels) const
{
    return MulDiv(pixels, static_cast<int>(dpi_), 96);
}

void ChartViewer::CreateControls()
{
    // LVS_OWNERDATA: the list holds no items, only their count, and asks for
    // the text of each cell it draws.
    table = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                            0, 0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    ListView_SetExtendedListViewStyle(table, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    // Column numbers and subitem numbers are kept equal, so the iSubItem of a later notification
    // can be passed to the session as its column.
    for (int column = 0; column < ChartViewerSession::column_count(); ++column) {
        std::wstring title = WideFromUtf8(ChartViewerSession::ColumnTitle(column));
        LVCOLUMNW header = {};
        header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        header.pszText = title.data();
        header.cx = Scaled(kFirstColumnWidth);
        header.iSubItem = column;
        ListView_InsertColumn(table, column, &header);
    }
    note = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window_,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    for (HWND control : {table, note})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

// The table fills the window above the note.
void ChartViewer::Layout()
{
    RECT client = {};
    GetClientRect(window_, &client);
    const int margin = Scaled(kMargin);
    const int note_height = Scaled(kNoteHeight);
    const int width = std::max(0, static_cast<int>(client.right) - 2 * margin);
    // Three margins are taken off: above the table, between table and note, and below the note.
    // With a client height of 600 at 96 DPI the table gets 600 - 18 - 36 = 546, and the note runs
    // from 558 to 594. In a very small window the sizes stop at 0 instead of going negative.
    const int table_height = std::max(0, static_cast<int>(client.bottom) - 3 * margin - note_height);
    MoveWindow(table, margin, margin, width, table_height, TRUE);
    MoveWindow(note, margin, 2 * margin + table_height, width, note_height, TRUE);
}

void ChartViewer::ShowTitle(const std::string &title)
{
    SetWindowTextW(window_, WideFromUtf8(title).c_str());
}

void ChartViewer::ShowRows(size_t rows)
{
    // Read before the new count is set. Columns are sized only when the table goes from empty to
    // filled, so later calls leave widths the user has dragged as they are.
    const bool first = ListView_GetItemCount(table) == 0;
    // The list counts its items in an int, so a larger number of rows is cut to the largest int.
    const size_t shown = std::min<size_t>(rows, static_cast<size_t>(std::numeric_limits<int>::max()));
    ListView_SetItemCountEx(table, static_cast<int>(shown), 0);
    if (first && shown > 0)
        SizeColumns();
    // The list stores no cell text, so repainting makes it ask for the visible cells again.
    InvalidateRect(table, nullptr, FALSE);
}

// Each column as wide as its widest cell among the session's sample and its
// title, which leaves room for the sort mark.
void ChartViewer::SizeColumns()
{
    const HDC device = GetDC(table);
    const HGDIOBJ previous = SelectObject(device, font_);
    const std::vector<size_t> rows = session_->RowsToMeasure();
    for (int column = 0; column < ChartViewerSession::column_count(); ++column) {
        // One font height is added to the title for the sort mark. The widest sampled cell may
        // exceed that, then the padding is added, and the sum is capped at the widest column
        // allowed.
        int widest = TextWidth(device, WideFromUtf8(ChartViewerSession::ColumnTitle(column))) +
                     Scaled(kChartViewerFontPixels);
        for (size_t row : rows)
            widest = std::max(widest, TextWidth(device, WideFromUtf8(session_->Cell(row, column))));
        ListView_SetColumnWidth(table, column,
                                std::min(widest + Scaled(kChartViewerCellPadding), Scaled(kChartViewerWidestColumn)));
    }
    SelectObject(device, previous);
    ReleaseDC(table, device);
}

void ChartViewer::ShowNote(const std::string &text)
{
    SetWindowTextW(note, WideFromUtf8(text).c_str());
}

void ChartViewer::ShowSortColumn(int sorted_column, bool descending)
{
    const HWND header = ListView_GetHeader(table);
    for (int column = 0; column < ChartViewerSession::column_count(); ++column) {
        // The format is read, changed and written back, so that the column's other flags, such as
        // its alignment, survive. A sorted_column that matches no column just clears every mark.
        HDITEMW item = {};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, column, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column == sorted_column)
            item.fmt |= descending ? HDF_SORTDOWN : HDF_SORTUP;
        Header_SetItem(header, column, &item);
    }
}

LRESULT ChartViewer::OnNotify(const NMHDR &header)
{
    // The session does not exist while the constructor is still creating controls, nor after
    // WM_DESTROY, yet the table can send notifications at both times.
    if (header.hwndFrom != table || !session_)
        return 0;
    if (header.code == LVN_GETDISPINFOW) {
        // The list expects the answer written into the structure it sent, hence the cast from
        // const. NMHDR is the first member of that structure, so both have the same address.
        LVITEMW &item = reinterpret_cast<NMLVDISPINFOW &>(const_cast<NMHDR &>(header)).item;
        if ((item.mask & LVIF_TEXT) && item.pszText != nullptr && item.cchTextMax > 0) {
            const std::wstring text =
                WideFromUtf8(session_->Cell(static_cast<size_t>(item.iItem), item.iSubItem));
            // The list's own buffer, cut to its size.
            const size_t kept = std::min(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
            // One place is kept for the NUL: with a buffer of 260, a text of 300 characters is cut
            // to 259 and the NUL goes to index 259. The check above for a size over 0 keeps the
            // subtraction from wrapping.
            std::copy_n(text.data(), kept, item.pszText);
            item.pszText[kept] = L'\0';
        }
    } else if (header.code == LVN_COLUMNCLICK) {
        session_->SortBy(reinterpret_cast<const NMLISTVIEW &>(header).iSubItem);
    }
    return 0;
}

LRESULT ChartViewer::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR *>(lparam));
    case WM_TIMER:
        // Once Poll returns false the timer is stopped, so the session is not polled again.
        if (wparam == kPollTimer && session_ && !session_->Poll())
            KillTimer(window_, kPollTimer);
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_DESTROY:
        // Closing stops a reading still under way.
        KillTimer(window_, kPollTimer);
        // WM_DESTROY reaches the parent before its children are destroyed, so the table and the
        // note still exist while the session ends.
        session_.reset();
        return 0;
    case WM_NCDESTROY:
        // This is the last message the window gets; clearing the handle keeps the destructor from
        // destroying it again.
        window_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}
