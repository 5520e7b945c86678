#pragma once
// The About box: the program's picture, its name and credit lines, and which
// formats it reads and writes.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);

    QFrame *top_panel;
    QLabel *picture_box;
    QLabel *product_name;
    QLabel *description;
    QLabel *authors;
    QLabel *licence;
    QLabel *zone_data;
    QLabel *zone_map;
    QLabel *talmiron_input;
    QLabel *morinus_input;
    QLabel *aaf_input;
    QLabel *qck_input;
    QLabel *input_brace;
    QLabel *aaf_output;
    QLabel *qck_output;
    QLabel *num_output;
    QLabel *csv_output;
    QLabel *hor_output;
    QPushButton *ok_button;
};
