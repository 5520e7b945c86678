/*
 * Builds a fixed-size Qt dialog from a table of captions, hints and pixel places, fills its
 * controls from the options passed in and reads them back into a new value. The constructor does
 * the building and wiring; after it the controls alone hold the state, so Choices works while the
 * dialog is open and after it closes. The caller's options are never written, so cancelling has
 * nothing to undo.
 */
#include "options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "window_layout.h"
#include "window_fonts.h"

namespace {

namespace layout = options_layout;

QRect Geometry(const ControlPlace &place)
{
    return {place.left, place.top, place.width, place.height};
}

// The parent deletes the control through Qt's object tree, so the dialog's raw pointers need no
// delete of their own.
template <typename Control>
Control *Make(QWidget *parent, const char *name, const WindowControl &control)
{
    auto *made = new Control(QString::fromUtf8(control.caption), parent);
    made->setObjectName(QLatin1String(name));
    made->setGeometry(Geometry(control.place));
    if (control.hint != nullptr)
        made->setToolTip(QString::fromUtf8(control.hint));
    return made;
}

}  // namespace

OptionsDialog::OptionsDialog(const WindowOptions &options, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("options_dialog"));
    setWindowTitle(QString::fromUtf8(layout::kTitle));
    // CustomizeWindowHint turns off the default title bar hints, so just the title and the close
    // button named here remain; closing that way rejects the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    setFont(ArialFont(window_layout::kFontPixels));

    code_page_label = Make<QLabel>(this, "code_page_label", layout::kCodePageLabel);
    code_page_choice = new QComboBox(this);
    code_page_choice->setObjectName(QStringLiteral("code_page_choice"));
    code_page_choice->setGeometry(Geometry(layout::kCodePageChoice.place));
    code_page_choice->setToolTip(QString::fromUtf8(layout::kCodePageChoice.hint));
    for (const layout::CodePageItem &item : layout::kCodePageItems)
        code_page_choice->addItem(QString::fromUtf8(item.caption), item.code_page);
    // Rows were added in the table's order, so an index into the table is also the row; the rows
    // must exist before one can be selected.
    code_page_choice->setCurrentIndex(layout::CodePageItemOf(options.code_page));
    code_page_label->setBuddy(code_page_choice);

    skip_duplicates_check = Make<QCheckBox>(this, "skip_duplicates_check", layout::kSkipDuplicatesCheck);
    skip_duplicates_check->setChecked(options.skip_duplicates);
    report_check = Make<QCheckBox>(this, "report_check", layout::kReportCheck);
    report_check->setChecked(options.report_beside_outputs);
    check_zones_check = Make<QCheckBox>(this, "check_zones_check", layout::kCheckZonesCheck);
    check_zones_check->setChecked(options.check_zones);
    fix_zones_check = Make<QCheckBox>(this, "fix_zones_check", layout::kFixZonesCheck);
    fix_zones_check->setChecked(options.fix_zones);

    ok_button = Make<QPushButton>(this, "ok_button", layout::kOkButton);
    ok_button->setDefault(true);
    cancel_button = Make<QPushButton>(this, "cancel_button", layout::kCancelButton);
    // The zone choices follow each other by the session's rule.
    const auto follow = [this](ZoneChoice changed) {
        // The clicked box has already changed when this runs, so Choices() includes the new state.
        const WindowOptions followed = FollowingZoneChoice(Choices(), changed);
        check_zones_check->setChecked(followed.check_zones);
        fix_zones_check->setChecked(followed.fix_zones);
    };
    // The signal is clicked, not toggled: setChecked in follow does not emit clicked, so adjusting
    // the boxes cannot start follow again.
    connect(check_zones_check, &QCheckBox::clicked, this, [follow] { follow(ZoneChoice::CheckZones); });
    connect(fix_zones_check, &QCheckBox::clicked, this, [follow] { follow(ZoneChoice::FixZones); });
    connect(ok_button, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
}

WindowOptions OptionsDialog::Choices() const
{
    WindowOptions options;
    // The number stored as the row's data is read, not its caption or position.
    options.code_page = code_page_choice->currentData().toInt();
    options.skip_duplicates = skip_duplicates_check->isChecked();
    options.report_beside_outputs = report_check->isChecked();
    options.check_zones = check_zones_check->isChecked();
    options.fix_zones = fix_zones_check->isChecked();
    return options;
}
