#pragma once
// The chart viewer: a window with a table of the charts of one list entry,
// sorted by a click on a column's header, and a line under it naming the
// input and its encoding or why it was passed over. A thin view over its
// ChartViewerSession, which reads the entry in the background.

#include <memory>
#include <string>

#include <QAbstractTableModel>
#include <QWidget>

#include "window_session.h"

class QLabel;
class QTableView;
class QTimer;

// The table's cells, asked of the session only for the rows on screen.
class ChartTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The session whose cells the table shows, holding `rows` rows now.
    void ShowRows(const ChartViewerSession &session, size_t rows);

    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ChartViewerSession *session_ = nullptr;
    int rows_ = 0;
};

class ChartViewer : public QWidget, private ChartViewerView {
    Q_OBJECT

public:
    // A window of its own above `parent`, deleted when it is closed, which
    // stops a reading still under way.
    ChartViewer(QWidget *parent, const std::string &entry, const ListingSettings &settings);
    ~ChartViewer() override;

    const ChartViewerSession &session() const { return *session_; }

    QTableView *table;
    QLabel *note;

private:
    // ChartViewerView
    void ShowTitle(const std::string &title) override;
    void ShowRows(size_t rows) override;
    void ShowNote(const std::string &text) override;
    void ShowSortColumn(int column, bool descending) override;
    void SizeColumns();

    ChartTableModel *model_;
    QTimer *poll_timer_;
    std::unique_ptr<ChartViewerSession> session_;
};
