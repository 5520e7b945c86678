/*
 * Builds the About box from the tables of about_layout, in fixed pixel positions without a Qt
 * layout. The constructor makes the panel first, then the picture and the labels, since some
 * labels become the panel's children. Each table entry is turned into a QLabel by MakeLabel and
 * stored in the member at the same index of kLabelMembers. Qt's parent links own the widgets, so
 * the member pointers are never deleted here.
 */
#include "about_box.h"

#include <algorithm>
#include <iterator>

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "window_layout.h"
#include "window_fonts.h"
#include "window_resources.h"

namespace {

namespace layout = about_layout;

const QColor kMaroon(0x80, 0x00, 0x00);

// The labels of the table, in its order.
QLabel *AboutBox::*const kLabelMembers[] = {
    &AboutBox::product_name, &AboutBox::description, &AboutBox::authors,    &AboutBox::licence,
    &AboutBox::zone_data,    &AboutBox::zone_map,    &AboutBox::talmiron_input, &AboutBox::morinus_input,
    &AboutBox::aaf_input,    &AboutBox::qck_input,    &AboutBox::input_brace,
    &AboutBox::aaf_output,   &AboutBox::qck_output,  &AboutBox::num_output, &AboutBox::csv_output,
    &AboutBox::hor_output,
};
// Catches a differing number of entries only. The two tables are matched by index, so a label
// moved in one must be moved in the other, or its member will point to the wrong label.
static_assert(std::size(kLabelMembers) == std::size(layout::kLabels));

// A place in the box; one given in the panel's terms is moved by the panel's
// corner.
QRect Geometry(const ControlPlace &place, bool in_panel)
{
    const int dx = in_panel ? layout::kPanel.left : 0;
    const int dy = in_panel ? layout::kPanel.top : 0;
    return QRect(place.left + dx, place.top + dy, place.width, place.height);
}

QFont FontOf(layout::AboutFace face)
{
    const layout::FontFace font_face = layout::FaceFont(face);
    QFont font = WindowFont(QString::fromUtf8(font_face.family), font_face.pixels);
    font.setBold(font_face.bold);
    return font;
}

QLabel *MakeLabel(QWidget *parent, const layout::AboutLabel &entry)
{
    auto *label = new QLabel(QString::fromStdString(AboutCaption(entry)), parent);
    label->setObjectName(QLatin1String(entry.name));
    // A label in the panel is the panel's child, placed as the table has it.
    label->setGeometry(Geometry(entry.place, false));
    label->setFont(FontOf(entry.face));
    switch (entry.face) {
    // The product name is wrapped and, by falling through, centred like the credits. Faces without
    // a case keep QLabel's own alignment.
    case layout::AboutFace::ProductName:
        label->setWordWrap(true);
        [[fallthrough]];
    case layout::AboutFace::Credit:
        label->setAlignment(Qt::AlignCenter);
        break;
    case layout::AboutFace::Brace:
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    if (!entry.in_panel) {
        // The labels below the panel size themselves to their text: glyph
        // widths differ a little between font renderers, and a cut-off ")"
        // looks broken.
        label->resize(std::max(entry.place.width, label->sizeHint().width()), entry.place.height);
        if (entry.hint)
            label->setToolTip(QString::fromUtf8(entry.hint));
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, kMaroon);
        label->setPalette(colours);
    }
    return label;
}

}  // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    EnsureWindowResources();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QString::fromUtf8(layout::kTitle));
    // CustomizeWindowHint turns off the default title bar hints, so just the title, system menu
    // and close button remain, without minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    setFont(ArialFont(12));

    top_panel = new QFrame(this);
    top_panel->setObjectName(QStringLiteral("top_panel"));
    top_panel->setGeometry(Geometry(layout::kPanel, false));
    top_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    top_panel->setLineWidth(1);

    picture_box = new QLabel(top_panel);
    picture_box->setObjectName(QStringLiteral("picture_box"));
    picture_box->setGeometry(Geometry(layout::kPicture, false));
    picture_box->setPixmap(QPixmap(QStringLiteral(":/kelmora/about_picture.gif")));
    // The picture is stretched to the size of its place whatever its own pixel size, without
    // keeping its proportions.
    picture_box->setScaledContents(true);

    for (size_t i = 0; i < std::size(layout::kLabels); ++i) {
        const layout::AboutLabel &entry = layout::kLabels[i];
        // The parent decides what the entry's position is measured from: the panel's corner or the
        // box's.
        this->*kLabelMembers[i] = MakeLabel(entry.in_panel ? static_cast<QWidget *>(top_panel) : this, entry);
    }

    ok_button = new QPushButton(QString::fromUtf8(layout::kOkButton.caption), this);
    ok_button->setObjectName(QStringLiteral("ok_button"));
    // The button is a child of the box although its place is given in the panel's terms, so the
    // panel's corner is added.
    ok_button->setGeometry(Geometry(layout::kOkButton.place, true));
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, &QDialog::accept);

    // Centred in the part of the screen that taskbars leave free. With 1920 x 1040 available at
    // 0,0 and a box of 400 x 300, the centres are 959,519 and 199,149, so the box moves to
    // 760,370. Without a screen the position is left to the system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
