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

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    EnsureWindowResources();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(372, 232);
    setFont(ArialFont(12));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(2, 2, 359, 141);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(6, 5, 110, 130);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/kelmora/about_picture.gif")));
    ProgramIcon->setScaledContents(true);

    ProductName = MakeLabel(Panel1, "ProductName", QStringLiteral("Kelmora " KELMORA_VERSION),
                            {128, 6, 207, 42}, Bold(ArialFont(15)));
    ProductName->setAlignment(Qt::AlignCenter);
    ProductName->setWordWrap(true);
    Version = MakeLabel(Panel1, "Version", QStringLiteral("Chart database converter"),
                        {128, 50, 207, 16}, ArialFont(12));
    Version->setAlignment(Qt::AlignCenter);
    Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("Written by the Kelmora developers"),
                       {128, 70, 207, 16}, ArialFont(12));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = MakeLabel(Panel1, "Label2", QStringLiteral("Free to use and to pass on"),
                       {128, 88, 207, 16}, ArialFont(12));
    Label2->setAlignment(Qt::AlignCenter);

    const QFont narrowInput = Bold(WindowFont(QStringLiteral("Arial Narrow"), 13));
    const QFont input = Bold(ArialFont(13));
    const QFont output = Bold(ArialFont(12));
    Label3 = MakeFormatLabel(this, "Label3", QStringLiteral("Talmiron"), QStringLiteral("Talmiron"),
                             {10, 149, 45, 16}, narrowInput);
    Label5 = MakeFormatLabel(this, "Label5", QStringLiteral(".AAF"),
                             QStringLiteral("MegaStar, AstroSys"), {18, 179, 30, 16}, input);
    Label6 = MakeFormatLabel(this, "Label6", QStringLiteral(".QCK"),
                             QStringLiteral("Solar Fire, Kepler, Janus"), {18, 207, 32, 16}, input);
    Label7 = MakeFormatLabel(this, "Label7", QStringLiteral("}"), QString(), {60, 138, 31, 86},
                             ArialFont(77));
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label4 = MakeFormatLabel(this, "Label4", QStringLiteral(".AAF (MegaStar, AstroSys)"),
                             QStringLiteral("MegaStar, AstroSys"), {95, 146, 149, 15}, output);
    Label9 = MakeFormatLabel(this, "Label9", QStringLiteral(".QCK (Solar Fire, Kepler, Janus)"),
                             QStringLiteral("Solar Fire, Kepler, Janus"), {95, 163, 177, 15},
                             output);
    Label10 = MakeFormatLabel(this, "Label10", QStringLiteral(".NUM (Numerology)"),
                              QStringLiteral("Numerology"), {95, 179, 108, 15}, output);
    Label8 = MakeFormatLabel(this, "Label8", QStringLiteral(".CSV (Excel)"), QStringLiteral("Excel"),
                             {95, 196, 69, 15}, output);
    Label11 = MakeFormatLabel(this, "Label11", QStringLiteral(".HOR (Morinus, Valens)"),
                              QStringLiteral("Morinus"), {95, 212, 130, 15}, output);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(202, 115, 65, 21);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
