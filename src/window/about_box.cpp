#include "about_box.h"

#include <algorithm>

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "window_fonts.h"
#include "window_resources.h"

namespace {

const QColor kMaroon(0x80, 0x00, 0x00);

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

// The format names on the lower half: maroon, with the programs that use the
// format as their tooltip.
QLabel *MakeFormatLabel(QWidget *parent, const char *name, const QString &text,
                        const QString &hint, const QRect &geometry, const QFont &font)
{
    QLabel *label = MakeLabel(parent, name, text, geometry, font);
    // These labels size themselves to their text: glyph widths differ a
    // little between font renderers, and a cut-off ")" looks broken.
    label->resize(std::max(geometry.width(), label->sizeHint().width()), geometry.height());
    label->setToolTip(hint);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kMaroon);
    label->setPalette(colours);
    return label;
}

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

}  // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    EnsureWindowResources();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(372, 232);
    setFont(ArialFont(12));

    top_panel = new QFrame(this);
    top_panel->setObjectName(QStringLiteral("top_panel"));
    top_panel->setGeometry(2, 2, 359, 141);
    top_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    top_panel->setLineWidth(1);

    picture_box = new QLabel(top_panel);
    picture_box->setObjectName(QStringLiteral("picture_box"));
    picture_box->setGeometry(6, 5, 110, 130);
    picture_box->setPixmap(QPixmap(QStringLiteral(":/kelmora/about_picture.gif")));
    picture_box->setScaledContents(true);

    product_name = MakeLabel(top_panel, "product_name", QStringLiteral("Kelmora " KELMORA_VERSION),
                            {128, 6, 207, 42}, Bold(ArialFont(15)));
    product_name->setAlignment(Qt::AlignCenter);
    product_name->setWordWrap(true);
    description = MakeLabel(top_panel, "description", QStringLiteral("Chart database converter"),
                        {128, 50, 207, 16}, ArialFont(12));
    description->setAlignment(Qt::AlignCenter);
    authors = MakeLabel(top_panel, "authors", QStringLiteral("Written by the Kelmora developers"),
                       {128, 70, 207, 16}, ArialFont(12));
    authors->setAlignment(Qt::AlignCenter);
    licence = MakeLabel(top_panel, "licence", QStringLiteral("Free to use and to pass on"),
                       {128, 88, 207, 16}, ArialFont(12));
    licence->setAlignment(Qt::AlignCenter);

    const QFont narrowInput = Bold(WindowFont(QStringLiteral("Arial Narrow"), 13));
    const QFont input = Bold(ArialFont(13));
    const QFont output = Bold(ArialFont(12));
    talmiron_input = MakeFormatLabel(this, "talmiron_input", QStringLiteral("Talmiron"), QStringLiteral("Talmiron"),
                             {10, 149, 45, 16}, narrowInput);
    aaf_input = MakeFormatLabel(this, "aaf_input", QStringLiteral(".AAF"),
                             QStringLiteral("MegaStar, AstroSys"), {18, 179, 30, 16}, input);
    qck_input = MakeFormatLabel(this, "qck_input", QStringLiteral(".QCK"),
                             QStringLiteral("Solar Fire, Kepler, Janus"), {18, 207, 32, 16}, input);
    input_brace = MakeFormatLabel(this, "input_brace", QStringLiteral("}"), QString(), {60, 138, 31, 86},
                             ArialFont(77));
    input_brace->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    aaf_output = MakeFormatLabel(this, "aaf_output", QStringLiteral(".AAF (MegaStar, AstroSys)"),
                             QStringLiteral("MegaStar, AstroSys"), {95, 146, 149, 15}, output);
    qck_output = MakeFormatLabel(this, "qck_output", QStringLiteral(".QCK (Solar Fire, Kepler, Janus)"),
                             QStringLiteral("Solar Fire, Kepler, Janus"), {95, 163, 177, 15},
                             output);
    num_output = MakeFormatLabel(this, "num_output", QStringLiteral(".NUM (Numerology)"),
                              QStringLiteral("Numerology"), {95, 179, 108, 15}, output);
    csv_output = MakeFormatLabel(this, "csv_output", QStringLiteral(".CSV (Excel)"), QStringLiteral("Excel"),
                             {95, 196, 69, 15}, output);
    hor_output = MakeFormatLabel(this, "hor_output", QStringLiteral(".HOR (Morinus, Valens)"),
                              QStringLiteral("Morinus"), {95, 212, 130, 15}, output);

    ok_button = new QPushButton(QStringLiteral("OK"), this);
    ok_button->setObjectName(QStringLiteral("ok_button"));
    ok_button->setGeometry(202, 115, 65, 21);
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
