// The main window's controls at the places, with the captions, of the
// windows' one layout table, and their fonts.

#include "main_window.h"

#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "radio_group.h"
#include "window_fonts.h"
#include "targets.h"
#include "window_layout.h"

namespace {

// The list draws its entries as plain text lines of a fixed height.
class FixedHeightItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Keeps the width the base class measures from the text and replaces just the height, so the
    // row height does not depend on the font's metrics.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(window_layout::kListItemHeight);
        return size;
    }
};

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

QRect Geometry(const ControlPlace &place)
{
    return {place.left, place.top, place.width, place.height};
}

// The parent owns the button, so the pointers kept in the window's members need no delete. A
// control without a hint gets no tooltip.
QPushButton *MakeButton(QWidget *parent, const char *name, const WindowControl &control)
{
    auto *button = new QPushButton(Text(control.caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(Geometry(control.place));
    if (control.hint != nullptr)
        button->setToolTip(Text(control.hint));
    button->setAutoDefault(false);
    return button;
}

QLabel *MakeLabel(QWidget *parent, const char *name, const WindowControl &control)
{
    auto *label = new QLabel(Text(control.caption), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(Geometry(control.place));
    return label;
}

// Taking the array by reference lets the compiler deduce its length, so the layout table can gain
// or lose items without a count to maintain. A plain pointer does not compile here.
template <size_t count>
QStringList Items(const char *const (&items)[count])
{
    QStringList texts;
    for (const char *item : items)
        texts.append(Text(item));
    return texts;
}

// Patterns of one extension in both letter cases: Linux file names tell
// them apart.
QString ExtensionPatterns(const QString &extension)
{
    // "aaf" becomes "*.aaf *.AAF". A mixed spelling such as "Aaf" gets no pattern of its own.
    return QStringLiteral("*.") + extension + QStringLiteral(" *.") + extension.toUpper();
}

QFont Italic(QFont font)
{
    font.setItalic(true);
    return font;
}

// Keeps the order of kTargetFormats, so an item index of the target group is also an index into
// that table.
QStringList TargetCaptions()
{
    QStringList texts;
    for (const TargetFormat &format : kTargetFormats)
        texts.append(Text(format.caption));
    return texts;
}

}  // namespace

// Sets up the window itself first and then its children, since the children take their font from
// it.
void MainWindow::CreateControls()
{
    setObjectName(QStringLiteral("main_window"));
    setWindowTitle(QStringLiteral("Kelmora " KELMORA_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/kelmora/kelmora_icon.png")));
    // CustomizeWindowHint drops the default decorations, so each wanted one is listed. The
    // maximize button is left out, in keeping with the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(window_layout::kClientWidth, window_layout::kClientHeight);
    // Must come before the Create calls: they derive the italic and bold fonts from font() and
    // would otherwise build on the application's default.
    setFont(ArialFont(window_layout::kFontPixels));

    CreateTopButtons();
    CreateFileList();
    CreateChoiceGroups();
    CreateRunControls();
}

void MainWindow::CreateTopButtons()
{
    namespace layout = window_layout;
    add_files_button = MakeButton(this, "add_files_button", layout::kAddFilesButton);
    remove_file_button = MakeButton(this, "remove_file_button", layout::kRemoveFileButton);
    clear_list_button = MakeButton(this, "clear_list_button", layout::kClearListButton);
    options_button = MakeButton(this, "options_button", layout::kOptionsButton);
    about_button = MakeButton(this, "about_button", layout::kAboutButton);
    about_button->setFont(Italic(font()));
}

void MainWindow::CreateFileList()
{
    file_list = new QListWidget(this);
    file_list->setObjectName(QStringLiteral("file_list"));
    file_list->setGeometry(Geometry(window_layout::kFileList.place));
    file_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the list measure one entry and use that size for the rest, which keeps long lists
    // quick. It relies on the delegate below giving rows one height.
    file_list->setUniformItemSizes(true);
    // The list does not take ownership of a delegate set on it; passing the list as the parent is
    // what frees it.
    file_list->setItemDelegate(new FixedHeightItems(file_list));
    // Background and text colour are set together. With just one of them fixed, a dark desktop
    // theme could put light text on white.
    QPalette listColours = file_list->palette();
    listColours.setColor(QPalette::Base, Qt::white);
    listColours.setColor(QPalette::Text, Qt::black);
    file_list->setPalette(listColours);
}

void MainWindow::CreateChoiceGroups()
{
    namespace layout = window_layout;
    target_group = new RadioGroup(Text(layout::kTargetGroup.caption), TargetCaptions(), this);
    target_group->setObjectName(QStringLiteral("target_group"));
    target_group->setGeometry(Geometry(layout::kTargetGroup.place));
    // A new group has nothing checked and would report -1; choosing the first item here gives the
    // window a valid target from the start. The mode group below is treated the same way.
    target_group->SetItemIndex(0);
    mode_group = new RadioGroup(Text(layout::kModeGroup.caption), Items(layout::kModeItems), this);
    mode_group->setObjectName(QStringLiteral("mode_group"));
    mode_group->setGeometry(Geometry(layout::kModeGroup.place));
    mode_group->SetItemIndex(0);
}

// Creates the counter, the convert button, the note and the abort button. MakeLabel has already
// set the size that the two setFixedSize calls then freeze.
void MainWindow::CreateRunControls()
{
    namespace layout = window_layout;
    chart_counter = MakeLabel(this, "chart_counter", layout::kChartCounter);
    // A fixed size also spares the window a layout request at every new count.
    chart_counter->setFixedSize(chart_counter->size());
    chart_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = font();
    bold.setBold(true);
    chart_counter->setFont(bold);

    convert_button = MakeButton(this, "convert_button", layout::kConvertButton);
    // Starts from a font of its own pixel size instead of a copy of the window's font, as this
    // caption has a separate size in the layout table.
    QFont convertFont = ArialFont(layout::kConvertFontPixels);
    convertFont.setBold(true);
    convert_button->setFont(convertFont);

    talmiron_note = MakeLabel(this, "talmiron_note", layout::kTalmironNote);
    talmiron_note->setFixedSize(talmiron_note->size());
    talmiron_note->setFont(Italic(font()));
    talmiron_note->setWordWrap(true);
    talmiron_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    abort_button = MakeButton(this, "abort_button", layout::kAbortButton);
}

// Builds the dialog without showing it. The window is its parent, but the returned pointer owns
// it: destroying the dialog first takes it off the parent's list of children, so it is not deleted
// twice.
std::unique_ptr<QFileDialog> MainWindow::CreateOpenDialog()
{
    auto open_dialog = std::make_unique<QFileDialog>(this, Text(window_layout::kOpenDialogTitle), open_dialog_folder_);
    open_dialog->setObjectName(QStringLiteral("open_dialog"));
    open_dialog->setFileMode(QFileDialog::ExistingFiles);
    open_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // A name typed without an extension is completed with this one: "clients" becomes
    // "clients.AAF".
    open_dialog->setDefaultSuffix(QStringLiteral("AAF"));
    // Each filter carries its patterns in a last pair of parentheses; the
    // dialog shows only the description before them.
    open_dialog->setOption(QFileDialog::HideNameFilterDetails);
    // Joins the patterns with spaces, as a Qt name filter expects: "*.aaf *.AAF *.qck *.QCK *.hor
    // *.HOR".
    const QString astro = ExtensionPatterns(QStringLiteral("aaf")) + QLatin1Char(' ') +
                          ExtensionPatterns(QStringLiteral("qck")) + QLatin1Char(' ') +
                          ExtensionPatterns(QStringLiteral("hor"));
    // In the last entry "(*.*)" is part of the description and "(*)" is the pattern, so names
    // without a dot are shown as well.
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
    open_dialog->setNameFilters(filters);
    // Opens with the combined filter, which is why that one has to stay first in the list.
    open_dialog->selectNameFilter(filters.first());
    return open_dialog;
}
