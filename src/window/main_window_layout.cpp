// The main window's controls with their fixed positions, texts and fonts.

#include "main_window.h"

#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "radio_group.h"
#include "window_fonts.h"

namespace {

constexpr int kItemHeight = 15;

// The list draws its entries as plain text lines of a fixed height.
class FixedHeightItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(kItemHeight);
        return size;
    }
};

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text,
                        const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

// Patterns of one extension; file names on this platform may tell letter
// case apart, so both cases are matched where they do.
QString ExtensionPatterns(const QString &extension)
{
#ifdef _WIN32
    return QStringLiteral("*.") + extension;
#else
    return QStringLiteral("*.") + extension + QStringLiteral(" *.") + extension.toUpper();
#endif
}

}  // namespace

void TForm1::CreateControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kelmora " KELMORA_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/kelmora/kelmora_icon.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(700, 405);
    setFont(ArialFont(12));

    AddButton = MakeButton(this, "AddButton", QStringLiteral("Add files..."), {14, 4, 116, 25});
    AddButton->setToolTip(QStringLiteral("Select files to convert"));
    Button3 = MakeButton(this, "Button3", QStringLiteral("Remove file from list"),
                         {166, 4, 141, 25});
    Button3->setToolTip(QStringLiteral("remove the selected file from the list"));
    Button4 = MakeButton(this, "Button4", QStringLiteral("Clear the list"), {343, 4, 104, 25});
    Button1 = MakeButton(this, "Button1", QStringLiteral("About..."), {557, 4, 81, 25});
    QFont italic = font();
    italic.setItalic(true);
    Button1->setFont(italic);

    Box = new QListWidget(this);
    Box->setObjectName(QStringLiteral("Box"));
    Box->setGeometry(5, 33, 691, 255);
    Box->setSelectionMode(QAbstractItemView::SingleSelection);
    Box->setUniformItemSizes(true);
    Box->setItemDelegate(new FixedHeightItems(Box));
    QPalette listColours = Box->palette();
    listColours.setColor(QPalette::Base, Qt::white);
    listColours.setColor(QPalette::Text, Qt::black);
    Box->setPalette(listColours);

    Group1 = new RadioGroup(QStringLiteral("Target database"),
                            {QStringLiteral("AAF (MegaStar, AstroSys)"),
                             QStringLiteral("QCK (Solar Fire, Janus, Kepler)"),
                             QStringLiteral("NUM (Numerology)"), QStringLiteral("CSV (Excel)"),
                             QStringLiteral("HOR (Morinus, Valens)")},
                            this);
    Group1->setObjectName(QStringLiteral("Group1"));
    Group1->setGeometry(8, 290, 208, 109);
    Group1->SetItemIndex(0);
    Group2 = new RadioGroup(QString(),
                            {QStringLiteral("Convert to separate files"),
                             QStringLiteral("All into one database")},
                            this);
    Group2->setObjectName(QStringLiteral("Group2"));
    Group2->setGeometry(233, 291, 175, 58);
    Group2->SetItemIndex(0);

    Numero = MakeLabel(this, "Numero", QStringLiteral("0"), {424, 311, 87, 15});
    // A fixed size also spares the window a layout request at every new count.
    Numero->setFixedSize(Numero->size());
    Numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = font();
    bold.setBold(true);
    Numero->setFont(bold);

    ConvertButton = MakeButton(this, "ConvertButton", QStringLiteral(">> Convert! >>"),
                               {541, 302, 121, 33});
    ConvertButton->setToolTip(
        QStringLiteral("The converted files are created in the program's folder"));
    QFont convertFont = ArialFont(13);
    convertFont.setBold(true);
    ConvertButton->setFont(convertFont);

    Label1 = MakeLabel(this, "Label1",
                       QStringLiteral("The Talmiron chart files will be converted into one database!"),
                       {237, 364, 167, 30});
    Label1->setFixedSize(Label1->size());
    Label1->setFont(italic);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Button6 = MakeButton(this, "Button6", QStringLiteral("Abort"), {561, 356, 82, 24});
}

std::unique_ptr<QFileDialog> TForm1::CreateOpenDialog1()
{
    auto OpenDialog1 =
        std::make_unique<QFileDialog>(this, QStringLiteral("Add files"), open_dialog_folder_);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setDefaultSuffix(QStringLiteral("AAF"));
    // Each filter carries its patterns in a last pair of parentheses; the
    // dialog shows only the description before them.
    OpenDialog1->setOption(QFileDialog::HideNameFilterDetails);
    const QString astro = ExtensionPatterns(QStringLiteral("aaf")) + QLatin1Char(' ') +
                          ExtensionPatterns(QStringLiteral("qck")) + QLatin1Char(' ') +
                          ExtensionPatterns(QStringLiteral("hor"));
    const QStringList filters = {
        QStringLiteral("Astro databases (aaf, qck, hor) (") + astro + QLatin1Char(')'),
        QStringLiteral("AAF files (AAF) (") + ExtensionPatterns(QStringLiteral("aaf")) +
            QLatin1Char(')'),
        QStringLiteral("QCK files (Solar Fire, QCK) (") + ExtensionPatterns(QStringLiteral("qck")) +
            QLatin1Char(')'),
        QStringLiteral("Talmiron chart files (HOR) (") + ExtensionPatterns(QStringLiteral("hor")) +
            QLatin1Char(')'),
        QStringLiteral("All files (*.*) (*)"),
    };
    OpenDialog1->setNameFilters(filters);
    OpenDialog1->selectNameFilter(filters.first());
    return OpenDialog1;
}
