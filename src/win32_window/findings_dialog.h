#pragma once
// The findings dialog: a table of every finding a run kept, one row per chart
// and finding, with the report's columns; the kinds shown and a search above
// it, sorted by a click on a column's header, and Close. It can be resized.
// A thin view over its FindingsTable.

#include <windows.h>

#include <memory>

class FindingsTable;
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
    const FindingsTable &rows() const { return *rows_; }

    HWND shown_label = nullptr;
    HWND shown_choice = nullptr;
    HWND search_label = nullptr;
    HWND search_field = nullptr;
    HWND table = nullptr;
    HWND count_label = nullptr;
    HWND close_button = nullptr;
    HWND hints = nullptr;

private:
    template <typename Owner>
    friend LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void CreateControls();
    // The font and the first size for the monitor's dots per inch.
    void Layout();
    // Every control at its place for the client area's present size; the
    // last column takes what the table grows by.
    void PlaceControls();
    // After the rows changed: the table, the sort mark and the count.
    void ShowRows();

    std::unique_ptr<FindingsTable> rows_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    bool showing_ = false;
    HFONT font_ = nullptr;
};
