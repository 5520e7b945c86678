#pragma once
// The findings dialog: a table of every finding a run kept, one row per chart
// and finding, with the report's columns; the kinds shown and a search above
// it, sorted by a click on a column's header. A thin view over its
// FindingsTable.

#include <memory>

#include <QDialog>

class FindingsTable;
class FindingsTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RunFindings;

class FindingsDialog : public QDialog {
public:
    // `findings` must outlive the dialog: the table reads its rows as they
    // are drawn.
    explicit FindingsDialog(const RunFindings &findings, QWidget *parent = nullptr);
    ~FindingsDialog() override;

    const FindingsTable &rows() const { return *rows_; }

    QLabel *shown_label;
    QComboBox *shown_choice;
    QLabel *search_label;
    QLineEdit *search_field;
    QTableView *table;
    QLabel *count_label;
    QPushButton *close_button;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // After the rows changed: the table, its sort mark and the count.
    void ShowRows();
    void Layout();

    std::unique_ptr<FindingsTable> rows_;
    FindingsTableModel *model_;
};
