#pragma once
// The findings dialog: a table of every finding a run kept, one row per chart
// and finding, with the report's columns.

#include <QDialog>

class QPushButton;
class QTableView;
class RunFindings;

class FindingsDialog : public QDialog {
public:
    // `findings` must outlive the dialog: the table reads its rows as they
    // are drawn.
    explicit FindingsDialog(const RunFindings &findings, QWidget *parent = nullptr);

    QTableView *table;
    QPushButton *close_button;
};
