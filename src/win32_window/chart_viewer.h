#pragma once
// The chart viewer in the Win32 API: a window with a virtual list view of
// the charts of one list entry, sorted by a click on a column's header, and
// a line under it naming the input and its encoding or why it was passed
// over. A thin view over its ChartViewerSession, which reads the entry in
// the background; the list asks for the cells of the rows on screen only.

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "window_session.h"

class ChartViewer : private ChartViewerView {
public:
    // Creates and shows the window, owned by `owner` and closed with it.
    ChartViewer(HWND owner, const std::string &entry, const ListingSettings &settings);
    ~ChartViewer() override;
    ChartViewer(const ChartViewer &) = delete;
    ChartViewer &operator=(const ChartViewer &) = delete;

    // Null once the window is closed; closing it stops a reading under way.
    HWND handle() const { return window_; }
    // Null once the window is closed.
    const ChartViewerSession *session() const { return session_.get(); }

    HWND table = nullptr;
    HWND note = nullptr;

private:
    template <typename Owner>
    friend LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

    void CreateControls();
    void Layout();
    int Scaled(int pixels) const;
    LRESULT OnNotify(const NMHDR &header);
    void SizeColumns();

    // ChartViewerView
    void ShowTitle(const std::string &title) override;
    void ShowRows(size_t rows) override;
    void ShowNote(const std::string &text) override;
    void ShowSortColumn(int column, bool descending) override;

    HWND window_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    std::unique_ptr<ChartViewerSession> session_;
};
