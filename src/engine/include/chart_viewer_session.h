#pragma once
// What the chart viewers of the Qt and the Win32 window share: the entry
// they show, its reading in the background, the title, the note under the
// table and the order of the rows. A viewer draws its table, asks here for
// the cells it shows, forwards header clicks, and polls at its timer; no
// window library is known here.

#include <memory>
#include <string>
#include <vector>

#include "chart_listing.h"

class ListingJob;

// The viewer's first size, in pixels at 96 dots per inch, and how often it
// asks whether the reading has finished.
constexpr int kChartViewerWidth = 960;
constexpr int kChartViewerHeight = 540;
constexpr int kChartViewerPollMilliseconds = 50;
// The table's font, Arial in pixels, and the room beside each cell's text.
constexpr int kChartViewerFontPixels = 13;
constexpr int kChartViewerCellPadding = 12;
// No column is sized wider than this by its cells: notes can run to pages.
constexpr int kChartViewerWidestColumn = 400;

// The viewer as the session sees it.
class ChartViewerView {
public:
    virtual ~ChartViewerView() = default;
    virtual void ShowTitle(const std::string &title) = 0;
    // The table now holds `rows` rows, each cell to be asked for again.
    virtual void ShowRows(size_t rows) = 0;
    // The line under the table: the input with its encoding and count, or
    // why it was passed over.
    virtual void ShowNote(const std::string &note) = 0;
    // The header marks the column the rows are sorted by.
    virtual void ShowSortColumn(int column, bool descending) = 0;
};

class ChartViewerSession {
public:
    // Starts reading `entry` (a file or a folder of the list) as `settings`
    // say.
    ChartViewerSession(ChartViewerView &view, const std::string &entry, const ListingSettings &settings);
    // Stops a reading still under way.
    ~ChartViewerSession();
    ChartViewerSession(const ChartViewerSession &) = delete;
    ChartViewerSession &operator=(const ChartViewerSession &) = delete;

    // At the viewer's timer: shows the charts once they are read. True while
    // the reading goes on.
    bool Poll();
    bool reading() const { return job_ != nullptr; }

    // A click on the header of `column`: ascending, or the other way round
    // when the rows are sorted by it already.
    void SortBy(int column);

    size_t row_count() const { return listing_.row_count(); }
    // The rows a viewer sizes its columns by when it first shows them, so
    // that no cell is cut, the largest record number among them.
    std::vector<size_t> RowsToMeasure() const { return listing_.RowsToMeasure(); }
    std::string Cell(size_t row, int column) const;
    static int column_count() { return kListingColumnCount; }
    static const char *ColumnTitle(int column);

private:
    void ShowListing();

    ChartViewerView &view_;
    std::string file_name_;
    std::unique_ptr<ListingJob> job_;
    ChartListing listing_;
    int sort_column_ = -1;
    bool sort_descending_ = false;
};
