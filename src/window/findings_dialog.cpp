/*
 * Shows a run's findings in a read-only table with a Close button. The dialog lays out its
 * controls from the layout tables and gives the view a small model, which holds a reference to the
 * findings and turns them into text when Qt asks for a cell. Nothing is copied up front, so
 * opening the dialog costs little however many findings there are.
 */
#include "findings_dialog.h"

#include <iterator>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "findings_layout.h"
#include "run_findings.h"
#include "window_fonts.h"
#include "window_paths.h"

namespace {

namespace layout = findings_layout;

// The captions and widths come from the layout, the cell texts from FindingColumns; both are
// indexed by the same column number.
static_assert(std::size(layout::kColumns) == kFindingColumnCount);

// The findings as rows, made only for the rows drawn: a run may keep
// millions.
class FindingsTable : public QAbstractTableModel {
public:
    FindingsTable(const RunFindings &findings, QObject *parent) : QAbstractTableModel(parent), findings_(findings) {}

    int rowCount(const QModelIndex &parent) const override
    {
        // The count is read afresh at each call, but the model never signals a change, so the
        // findings must stay as they are while the table is shown.
        return parent.isValid() ? 0 : static_cast<int>(findings_.details().size());
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(kFindingColumnCount);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The tooltip repeats the cell's text, so one cut off by a narrow column can still be
        // read.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        // The texts of the whole row are made for each cell asked for, and one of them is picked.
        const auto columns = FindingColumns(findings_, findings_.details()[static_cast<size_t>(index.row())]);
        const std::string &text = columns[static_cast<size_t>(index.column())];
        // The input is a path, in the file system's bytes; the rest is UTF-8.
        if (index.column() == 0)
            return PathText(text);
        return QString::fromUtf8(text);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return QString::fromUtf8(layout::kColumns[static_cast<size_t>(section)].caption);
    }

private:
    const RunFindings &findings_;
};

}  // namespace

FindingsDialog::FindingsDialog(const RunFindings &findings, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("findings_dialog"));
    setWindowTitle(QString::fromUtf8(layout::kTitle));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    setFont(ArialFont(window_layout::kFontPixels));

    table = new QTableView(this);
    table->setObjectName(QStringLiteral("findings_table"));
    table->setGeometry(layout::kTable.left, layout::kTable.top, layout::kTable.width, layout::kTable.height);
    // The table is the model's parent and deletes it, since setModel does not take ownership.
    table->setModel(new FindingsTable(findings, table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(window_layout::kListItemHeight + 4);
    for (size_t i = 0; i < std::size(layout::kColumns); ++i)
        table->setColumnWidth(static_cast<int>(i), layout::kColumns[i].width);
    // The last column takes whatever width is left over, so its width from the layout gives way to
    // this.
    table->horizontalHeader()->setStretchLastSection(true);

    const ControlPlace &close = layout::kCloseButton.place;
    close_button = new QPushButton(QString::fromUtf8(layout::kCloseButton.caption), this);
    close_button->setObjectName(QStringLiteral("close_button"));
    close_button->setGeometry(close.left, close.top, close.width, close.height);
    close_button->setDefault(true);
    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
}
