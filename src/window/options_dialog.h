#pragma once
// The Options dialog: the code page of the texts, leaving out duplicate
// charts and the report beside the outputs. It only shows the session's
// options and gives back the user's choices.

#include <QDialog>

#include "window_session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class OptionsDialog : public QDialog {
public:
    explicit OptionsDialog(const WindowOptions &options, QWidget *parent = nullptr);

    // The options as the controls show them.
    WindowOptions Choices() const;

    QLabel *code_page_label;
    QComboBox *code_page_choice;
    QCheckBox *skip_duplicates_check;
    QCheckBox *report_check;
    QCheckBox *check_zones_check;
    QCheckBox *fix_zones_check;
    QPushButton *ok_button;
    QPushButton *cancel_button;
};
