// The chart viewer's controls and its side of ChartViewerView. The reading,
// the title, the note and the order of the rows live in the session.

#include "chart_viewer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "window_fonts.h"

void ChartTableModel::ShowRows(const ChartViewerSession &session, size_t rows)
{
    // The reset makes the view drop what it knew of the old rows, including the selection. Both
    // fields must change between the two calls, so that the view never sees a new count with old
    // cells.
    beginResetModel();
    session_ = &session;
    // Qt counts rows in int, so 3,000,000,000 rows would be shown as 2,147,483,647.
    rows_ = static_cast<int>(std::min<size_t>(rows, std::numeric_limits<int>::max()));
    endResetModel();
}

int ChartTableModel::rowCount(const QModelIndex &parent) const
{
    // A table is flat: Qt asks with a valid parent for the children of a cell, and there are none.
    return parent.isValid() ? 0 : rows_;
}

int ChartTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ChartViewerSession::column_count();
}

QVariant ChartTableModel::data(const QModelIndex &index, int role) const
{
    // Until the first ShowRows there is no session, and cells are answered empty.
    if (role != Qt::DisplayRole || session_ == nullptr || !index.isValid())
        return {};
    return QString::fromStdString(session_->Cell(static_cast<size_t>(index.row()), index.column()));
}

QVariant ChartTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= ChartViewerSession::column_count())
        return {};
    return QString::fromUtf8(ChartViewerSession::ColumnTitle(section));
}

ChartViewer::ChartViewer(QWidget *parent, const std::string &entry, const ListingSettings &settings)
    : QWidget(parent, Qt::Window), table(new QTableView(this)), note(new QLabel(this)),
      model_(new ChartTableModel(this)), poll_timer_(new QTimer(this))
{
    // Closing deletes the object, so a viewer must be created with new and not used after it is
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kChartViewerWidth, kChartViewerHeight);
    setFont(ArialFont(kChartViewerFontPixels));
    table->setModel(model_);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    // A million rows: fixed heights of a line of text each, and widths
    // measured on the session's sample of rows (ShowRows).
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowered first, so that the style's minimum cannot keep rows taller than the line height set
    // next. A font 15 pixels high gives rows of 19.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setHighlightSections(false);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(note);

    // The controls exist by now, as the session may call back into the view. session_ itself stays
    // null until the session's constructor returns, so that constructor must not call ShowRows,
    // which uses it. The cast is made here because the base is private and make_unique could not
    // convert to it.
    session_ = std::make_unique<ChartViewerSession>(static_cast<ChartViewerView &>(*this), entry, settings);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { session_->SortBy(column); });
    // Poll runs on the window's thread, so view calls made within it may touch the widgets. Once
    // it returns false the timer stops for good; nothing here starts it again.
    connect(poll_timer_, &QTimer::timeout, this, [this] {
        if (!session_->Poll())
            poll_timer_->stop();
    });
    poll_timer_->start(kChartViewerPollMilliseconds);
}

ChartViewer::~ChartViewer() = default;

void ChartViewer::ShowTitle(const std::string &title)
{
    setWindowTitle(QString::fromStdString(title));
}

void ChartViewer::ShowRows(size_t rows)
{
    // Taken before the model changes. Columns are measured while the table was still empty, so
    // later calls, such as after sorting, keep the widths the user has set. A call with 0 rows
    // measures the titles alone, and the next one measures again.
    const bool first = model_->rowCount({}) == 0;
    model_->ShowRows(*session_, rows);
    if (first)
        SizeColumns();
}

// Each column as wide as its widest cell among the sample and its title.
void ChartViewer::SizeColumns()
{
    // Cells and header may use different fonts, so each text is measured in the font that draws
    // it.
    const QFontMetrics cells = table->fontMetrics();
    const QFontMetrics titles = table->horizontalHeader()->fontMetrics();
    const std::vector<size_t> rows = session_->RowsToMeasure();
    for (int column = 0; column < ChartViewerSession::column_count(); ++column) {
        // The header leaves room for the sort mark.
        int widest = titles.horizontalAdvance(QString::fromUtf8(ChartViewerSession::ColumnTitle(column))) +
                     titles.height();
        for (size_t row : rows)
            widest = std::max(widest, cells.horizontalAdvance(QString::fromStdString(session_->Cell(row, column))));
        // The cap keeps one very long cell from pushing the other columns out of view.
        table->setColumnWidth(column, std::min(widest + kChartViewerCellPadding, kChartViewerWidestColumn));
    }
}

void ChartViewer::ShowNote(const std::string &text)
{
    note->setText(QString::fromStdString(text));
}

void ChartViewer::ShowSortColumn(int column, bool descending)
{
    // Only the mark is set. The table's own sorting is not switched on, so the order of the rows
    // stays with the session.
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}
