// The main window's controls at the places, with the captions, of the
// windows' one layout table, their fonts, and their places as the window is
// resized.

#include "main_window.h"

#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "radio_group.h"
#include "engine.h"
#include "window_fonts.h"
#include "window_layout.h"
#include "window_paths.h"

namespace {

namespace layout = window_layout;

// The list draws its entries as plain text lines of a fixed height.
class FixedHeightItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the height is replaced; the width still comes from the text, so the list can scroll
    // sideways to the end of a long path.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(layout::kListItemHeight);
        return size;
    }
};

QString Text(const char *text)
{
    // A null pointer gives an empty text, so a table entry without a caption needs no test of its
    // own.
    return QString::fromUtf8(text);
}

QRect Geometry(const ControlPlace &place)
{
    return {place.left, place.top, place.width, place.height};
}

// Gives a new control its object name, its place from the layout table and its hint if it has one,
// then returns the same pointer. As a template it keeps the control's own type, so a creation can
// be wrapped in the call and assigned directly to a member.
template <typename Control>
Control *Named(Control *control, const char *name, const WindowControl &table_entry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(Geometry(table_entry.place));
    if (table_entry.hint != nullptr)
        control->setToolTip(Text(table_entry.hint));
    return control;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const WindowControl &control)
{
    auto *button = Named(new QPushButton(Text(control.caption), parent), name, control);
    button->setAutoDefault(false);
    return button;
}

QLabel *MakeLabel(QWidget *parent, const char *name, const WindowControl &control)
{
    return Named(new QLabel(Text(control.caption), parent), name, control);
}

// Taking the array by reference lets the compiler find its length, so an item added to the table
// needs no change here.
template <size_t count>
QStringList Items(const char *const (&items)[count])
{
    QStringList texts;
    for (const char *item : items)
        texts.append(Text(item));
    return texts;
}

// The patterns of a filter, each extension in both letter cases: Linux file
// names tell them apart.
QString FilterPatterns(const layout::FileFilter &filter)
{
    // All patterns come in the stored case first, then in upper case: extensions stored as aaf and
    // xyz give "*.aaf *.xyz *.AAF *.XYZ".
    QStringList patterns;
    for (const bool upper : {false, true}) {
        for (const char *extension : filter.extensions) {
            // A filter may use fewer extensions than its array has room for; the unused places are
            // null and are skipped.
            if (extension != nullptr)
                patterns << QStringLiteral("*.") + (upper ? QString::fromLatin1(extension).toUpper()
                                                          : QString::fromLatin1(extension));
        }
    }
    // A filter with no extensions at all matches every file.
    return patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' '));
}

// Takes the font by value, as Bold does, so the caller's font stays as it was.
QFont Italic(QFont font)
{
    font.setItalic(true);
    return font;
}

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

// The captions keep the order of kTargetFormats, and the index of the chosen item goes on to the
// session, so that order must not be changed in only one place.
QStringList TargetCaptions()
{
    QStringList texts;
    for (const TargetFormat &format : kTargetFormats)
        texts.append(Text(format.caption));
    return texts;
}

}  // namespace

void MainWindow::CreateControls()
{
    setObjectName(QStringLiteral("main_window"));
    setWindowTitle(QStringLiteral("Kelmora " KELMORA_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/kelmora/kelmora_icon.png")));
    setMinimumSize(layout::kClientWidth, layout::kClientHeight);
    // The window is not shown yet, so its resize event waits until it is; Layout then finds the
    // controls in place.
    resize(layout::kClientWidth, layout::kClientHeight);
    // Must come before the controls are made: the italic and bold fonts below are derived from
    // font() as it is at that moment.
    setFont(ArialFont(layout::kFontPixels));

    // Qt's Tab key follows the order in which widgets are created, so changing the order of these
    // calls also changes the way the focus moves.
    CreateTopButtons();
    CreateFileList();
    CreateOutputFolderRow();
    CreateChoiceGroups();
    CreateRunControls();
}

void MainWindow::CreateTopButtons()
{
    add_files_button = MakeButton(this, "add_files_button", layout::kAddFilesButton);
    add_folder_button = MakeButton(this, "add_folder_button", layout::kAddFolderButton);
    remove_file_button = MakeButton(this, "remove_file_button", layout::kRemoveFileButton);
    clear_list_button = MakeButton(this, "clear_list_button", layout::kClearListButton);
    options_button = MakeButton(this, "options_button", layout::kOptionsButton);
    about_button = MakeButton(this, "about_button", layout::kAboutButton);
    about_button->setFont(Italic(font()));
}

void MainWindow::CreateFileList()
{
    file_list = Named(new QListWidget(this), "file_list", layout::kFileList);
    // SelectedEntry relies on this when it takes the first selected item as the only one.
    file_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the list measure one item and use its size for the rest, which holds because the
    // delegate gives them all the same height.
    file_list->setUniformItemSizes(true);
    // The list does not take ownership of a delegate; having the list as its parent is what frees
    // it.
    file_list->setItemDelegate(new FixedHeightItems(file_list));
    QPalette listColours = file_list->palette();
    // Background and text are set together: with only one fixed, a dark desktop theme could put
    // light text on white.
    listColours.setColor(QPalette::Base, Qt::white);
    listColours.setColor(QPalette::Text, Qt::black);
    file_list->setPalette(listColours);
}

// The folder is shown in a field that cannot be typed into: it is chosen
// with "Change...", and a long path can still be scrolled and copied.
void MainWindow::CreateOutputFolderRow()
{
    output_folder_label = MakeLabel(this, "output_folder_label", layout::kOutputFolderLabel);
    output_folder_field = Named(new QLineEdit(this), "output_folder_field", layout::kOutputFolderField);
    output_folder_field->setReadOnly(true);
    change_folder_button = MakeButton(this, "change_folder_button", layout::kChangeFolderButton);
}

void MainWindow::CreateChoiceGroups()
{
    target_group = Named(new RadioGroup(Text(layout::kTargetGroup.caption), TargetCaptions(), this), "target_group",
                         layout::kTargetGroup);
    // No handler is attached yet, as ConnectHandlers runs after CreateControls, so this first
    // choice does not reach the session. The same goes for the mode below.
    target_group->SetItemIndex(0);
    mode_group = Named(new RadioGroup(Text(layout::kModeGroup.caption), Items(layout::kModeItems), this),
                       "mode_group", layout::kModeGroup);
    mode_group->SetItemIndex(0);
}

void MainWindow::CreateRunControls()
{
    chart_counter_label = MakeLabel(this, "chart_counter_label", layout::kChartCounterLabel);
    chart_counter = MakeLabel(this, "chart_counter", layout::kChartCounter);
    // Right alignment keeps the last digit in place while the number grows.
    chart_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chart_counter->setFont(Bold(font()));
    progress_bar = Named(new QProgressBar(this), "progress_bar", layout::kProgressBar);
    // ShowProgress sets the value in thousandths, so the range has to be in the same unit.
    progress_bar->setRange(0, layout::kProgressSteps);
    progress_bar->setTextVisible(false);

    convert_button = MakeButton(this, "convert_button", layout::kConvertButton);
    // Built from a size of its own and not from font(), so a change to the window's font size does
    // not reach this button.
    convert_button->setFont(Bold(ArialFont(layout::kConvertFontPixels)));

    talmiron_note = MakeLabel(this, "talmiron_note", layout::kTalmironNote);
    talmiron_note->setFont(Italic(font()));
    // Lets the note run over several lines within its place; with the alignment to the top, a
    // short text starts at the upper edge.
    talmiron_note->setWordWrap(true);
    talmiron_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    abort_button = MakeButton(this, "abort_button", layout::kAbortButton);
}

// Works each place out anew from the layout table and the window's present size, never from where
// the control stands now, so repeated resizing adds up no rounding errors.
void MainWindow::Layout()
{
    // A control missing from this list would stay where Named first put it when the window grows.
    // The pairs hold references, so their second parts must be lasting table entries and not
    // temporaries.
    const std::pair<QWidget *, const WindowControl &> controls[] = {
        {add_files_button, layout::kAddFilesButton},
        {add_folder_button, layout::kAddFolderButton},
        {remove_file_button, layout::kRemoveFileButton},
        {clear_list_button, layout::kClearListButton},
        {options_button, layout::kOptionsButton},
        {about_button, layout::kAboutButton},
        {file_list, layout::kFileList},
        {output_folder_label, layout::kOutputFolderLabel},
        {output_folder_field, layout::kOutputFolderField},
        {change_folder_button, layout::kChangeFolderButton},
        {target_group, layout::kTargetGroup},
        {mode_group, layout::kModeGroup},
        {talmiron_note, layout::kTalmironNote},
        {chart_counter_label, layout::kChartCounterLabel},
        {chart_counter, layout::kChartCounter},
        {progress_bar, layout::kProgressBar},
        {convert_button, layout::kConvertButton},
        {abort_button, layout::kAbortButton},
    };
    for (const auto &[control, at] : controls)
        control->setGeometry(Geometry(PlaceIn(at.place, at.anchors, layout::kClientWidth, layout::kClientHeight,
                                              width(), height())));
}

std::unique_ptr<QFileDialog> MainWindow::CreateOpenDialog()
{
    // The start folder is the one OnAddFiles or ChooseFolder last remembered; it is empty until
    // then, which leaves the choice to Qt.
    auto open_dialog = std::make_unique<QFileDialog>(this, Text(layout::kOpenDialogTitle), open_dialog_folder_);
    open_dialog->setObjectName(QStringLiteral("open_dialog"));
    // Lets the user pick several files at once, but only ones that exist.
    open_dialog->setFileMode(QFileDialog::ExistingFiles);
    open_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Completes a name typed without an extension: tune is taken as tune.AAF.
    open_dialog->setDefaultSuffix(QStringLiteral("AAF"));
    // Each filter carries its patterns in a last pair of parentheses; the
    // dialog shows only the description before them.
    open_dialog->setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const layout::FileFilter &filter : layout::kOpenDialogFilters)
        filters << Text(filter.description) + QStringLiteral(" (") + FilterPatterns(filter) + QLatin1Char(')');
    open_dialog->setNameFilters(filters);
    open_dialog->selectNameFilter(filters.first());
    return open_dialog;
}

std::unique_ptr<QFileDialog> MainWindow::CreateFolderDialog(FolderPurpose purpose, const std::string &start)
{
    const bool input = purpose == FolderPurpose::Input;
    auto dialog = std::make_unique<QFileDialog>(
        this, Text(input ? layout::kAddFolderTitle : layout::kOutputFolderTitle),
        start.empty() ? open_dialog_folder_ : PathText(start));
    dialog->setObjectName(QLatin1String(input ? "add_folder_dialog" : "output_folder_dialog"));
    dialog->setFileMode(QFileDialog::Directory);
    // Qt heeds this option only in the Directory mode set just before; it hides the files, which
    // cannot be chosen here.
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}
