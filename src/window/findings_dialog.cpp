/*
 * Shows a run's findings in a resizable table, under a choice of the kinds shown and a search
 * field. FindingsTable holds the rows with their filter, search and order; the model only reads it
 * and turns its cells into Qt's texts. A change by the user takes one path: a signal handler
 * changes rows_, then ShowRows resets the model and brings the sort mark and the count up to date.
 * The constructor has to create the controls before it first calls Layout and ShowRows, since both
 * use them.
 */
#include "findings_dialog.h"

#include <iterator>

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "window_layout.h"
#include "window_session.h"
#include "review.h"
#include "window_fonts.h"
#include "window_paths.h"

namespace {

namespace layout = findings_layout;

// headerData takes its caption from kColumns by a column number below kFindingColumnCount, so a
// shorter layout table would be read past its end.
static_assert(std::size(layout::kColumns) == kFindingColumnCount);

QRect Geometry(const ControlPlace &place)
{
    return {place.left, place.top, place.width, place.height};
}

}  // namespace

// The rows the table shows, made only for the rows drawn: a run may keep
// millions.
class FindingsTableModel : public QAbstractTableModel {
public:
    // The rows are held by reference, not copied: a change in the FindingsTable is there at the
    // next read, but the view learns of it only through Reset.
    FindingsTableModel(const FindingsTable &rows, QObject *parent) : QAbstractTableModel(parent), rows_(rows) {}

    void Reset()
    {
        // The rows have already changed when this runs, so nothing stands between the two calls;
        // the pair makes the view drop what it knew and ask for the row count and the cells again.
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override
    {
        // A valid parent is a cell, and a cell of a flat table has no children; only the invalid
        // root index has rows.
        return parent.isValid() ? 0 : static_cast<int>(rows_.row_count());
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(kFindingColumnCount);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The view asks for fonts, colours and alignment through this method too; an empty answer
        // leaves those at its defaults.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        const auto row = static_cast<size_t>(index.row());
        // The input is a path, in the file system's bytes, shown whole in
        // its hint; the rest is UTF-8.
        if (index.column() == 0)
            return PathText(role == Qt::ToolTipRole ? rows_.InputPath(row) : rows_.Cell(row, 0));
        return QString::fromUtf8(rows_.Cell(row, index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return QString::fromUtf8(layout::kColumns[static_cast<size_t>(section)].caption);
    }

private:
    const FindingsTable &rows_;
};

// The FindingsTable is made before the body runs, because the choice box takes its item texts from
// it and the model is built on it.
FindingsDialog::FindingsDialog(const RunFindings &findings, QWidget *parent)
    : QDialog(parent), rows_(std::make_unique<FindingsTable>(findings))
{
    setObjectName(QStringLiteral("findings_dialog"));
    setWindowTitle(QString::fromUtf8(layout::kTitle));
    // CustomizeWindowHint turns off the default title bar hints, so the title and the maximize and
    // close buttons have to be named one by one.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(layout::kClientWidth, layout::kClientHeight);
    // The dialog is still hidden, so Qt holds the resize event back until it is shown; by then the
    // controls that Layout places exist.
    resize(layout::kClientWidth, layout::kClientHeight);
    setFont(ArialFont(window_layout::kFontPixels));

    shown_label = new QLabel(QString::fromUtf8(layout::kShownLabel.caption), this);
    shown_label->setObjectName(QStringLiteral("shown_label"));
    shown_choice = new QComboBox(this);
    shown_choice->setObjectName(QStringLiteral("shown_choice"));
    shown_choice->setToolTip(QString::fromUtf8(layout::kShownChoice.hint));
    // The handler below casts an item's index straight back to FindingsShown, so the items must be
    // added in the order of that enum's values.
    for (int i = 0; i < kFindingsShownCount; ++i)
        shown_choice->addItem(QString::fromUtf8(rows_->ShownItem(static_cast<FindingsShown>(i))));
    shown_label->setBuddy(shown_choice);
    search_label = new QLabel(QString::fromUtf8(layout::kSearchLabel.caption), this);
    search_label->setObjectName(QStringLiteral("search_label"));
    search_field = new QLineEdit(this);
    search_field->setObjectName(QStringLiteral("search_field"));
    search_field->setToolTip(QString::fromUtf8(layout::kSearchField.hint));
    search_field->setClearButtonEnabled(true);
    search_label->setBuddy(search_field);

    table = new QTableView(this);
    table->setObjectName(QStringLiteral("findings_table"));
    // setModel does not take ownership; the table as parent is what frees the model.
    model_ = new FindingsTableModel(*rows_, table);
    table->setModel(model_);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // One fixed height for the rows spares the header from measuring their contents, which matters
    // with very many rows.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(window_layout::kListItemHeight + 4);
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setHighlightSections(false);
    for (size_t i = 0; i < std::size(layout::kColumns); ++i)
        table->setColumnWidth(static_cast<int>(i), layout::kColumns[i].width);
    // The last column takes up the width that is left, so the width set for it in the loop above
    // gives way.
    table->horizontalHeader()->setStretchLastSection(true);

    count_label = new QLabel(this);
    count_label->setObjectName(QStringLiteral("count_label"));
    close_button = new QPushButton(QString::fromUtf8(layout::kCloseButton.caption), this);
    close_button->setObjectName(QStringLiteral("close_button"));
    close_button->setDefault(true);

    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only after the items are in: the first item added becomes the current one, and
    // that must not call the handler while the table and the model do not exist yet.
    connect(shown_choice, &QComboBox::currentIndexChanged, this, [this](int item) {
        rows_->Show(static_cast<FindingsShown>(item));
        ShowRows();
    });
    connect(search_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        rows_->Search(text.toStdString());
        ShowRows();
    });
    // The table's own sorting stays off; SortBy orders the rows, and ShowRows reads the resulting
    // column and direction back.
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        rows_->SortBy(column);
        ShowRows();
    });
    Layout();
    ShowRows();
}

// Defined here because the header only declares FindingsTable, and unique_ptr needs the whole type
// to delete it.
FindingsDialog::~FindingsDialog() = default;

void FindingsDialog::ShowRows()
{
    model_->Reset();
    QHeaderView *header = table->horizontalHeader();
    // A negative sort column means that no column orders the rows: the mark is hidden and not
    // placed. It is set from rows_ and not from the header's own state, so it shows the order the
    // rows are in.
    header->setSortIndicatorShown(rows_->sort_column() >= 0);
    if (rows_->sort_column() >= 0)
        header->setSortIndicator(rows_->sort_column(),
                                 rows_->sort_descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    count_label->setText(QString::fromUtf8(rows_->CountLine()));
}

void FindingsDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Layout();
}

void FindingsDialog::Layout()
{
    // A control added to the dialog needs an entry here, as the constructor itself gives none of
    // them a place.
    const std::pair<QWidget *, const WindowControl &> controls[] = {
        {shown_label, layout::kShownLabel},   {shown_choice, layout::kShownChoice},
        {search_label, layout::kSearchLabel}, {search_field, layout::kSearchField},
        {table, layout::kTable},              {count_label, layout::kCountLabel},
        {close_button, layout::kCloseButton},
    };
    for (const auto &[control, at] : controls)
        control->setGeometry(Geometry(PlaceIn(at.place, at.anchors, layout::kClientWidth, layout::kClientHeight,
                                              width(), height())));
}
