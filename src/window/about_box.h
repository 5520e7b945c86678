#pragma once
// The About box: the program's picture, its name and credit lines, and which
// formats it reads and writes.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label7;
    QLabel *Label4;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label8;
    QLabel *Label11;
    QPushButton *OKButton;
};
