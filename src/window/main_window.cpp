// The main window's handlers. Each stays thin: the list rules and the run
// live in the engine, which knows nothing of windows.

#include "main_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "aaf.h"
#include "file_list.h"
#include "output_folder.h"
#include "qck.h"
#include "radio_group.h"
#include "window_dialogs.h"
#include "window_rules.h"
#include "window_resources.h"

namespace {

constexpr qint64 kCounterPaintInterval = 16;  // milliseconds

// Paths are bytes as the file system takes them; the list shows them decoded
// and keeps the bytes beside the text so that no path is changed on the way.
constexpr int kPathRole = Qt::UserRole;

std::string PathBytes(const QString &path)
{
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

std::string EntryPath(const QListWidgetItem *item)
{
    return item->data(kPathRole).toByteArray().toStdString();
}

int SelectedIndex(const QListWidget &box)
{
    const QList<QListWidgetItem *> selected = box.selectedItems();
    return selected.isEmpty() ? -1 : box.row(selected.first());
}

// The files and folders among dropped URLs: a folder stands for the chart
// files inside it. Remote items are left out.
QStringList DroppedFiles(const QMimeData *data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        const QFileInfo dropped(url.toLocalFile());
        if (url.isLocalFile() && (dropped.isFile() || dropped.isDir()))
            files.append(url.toLocalFile());
    }
    return files;
}

}  // namespace

TForm1::TForm1()
    : modal_dialogs_(std::make_unique<ModalWindowDialogs>()), dialogs_(modal_dialogs_.get())
{
    EnsureWindowResources();
    CreateControls();
    ConnectHandlers();
    output_folder_ = PathBytes(QCoreApplication::applicationDirPath());
    documents_folder_ = PathBytes(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

    OutputAaf = std::make_unique<AAF>();
    OutputQck = std::make_unique<QCK>();
    InputAaf = std::make_unique<AAF>();
    InputQck = std::make_unique<QCK>();
    run_ = std::make_unique<ConversionRun>(*OutputAaf, *OutputQck, *InputAaf, *InputQck);
}

TForm1::~TForm1()
{
    FormClose();
}

void TForm1::ConnectHandlers()
{
    connect(AddButton, &QPushButton::clicked, this, &TForm1::AddButtonClick);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ConvertButton, &QPushButton::clicked, this, &TForm1::ConvertButtonClick);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    Box->installEventFilter(this);
    Box->setAcceptDrops(true);
    Box->viewport()->setAcceptDrops(true);
    Box->viewport()->installEventFilter(this);
}

void TForm1::SetAboutBox(QDialog *about_box)
{
    about_box_ = about_box;
}

void TForm1::SetDialogs(WindowDialogs &dialogs)
{
    dialogs_ = &dialogs;
}

void TForm1::SetOutputFolder(const std::string &folder)
{
    output_folder_ = folder;
}

void TForm1::SetDocumentsFolder(const std::string &folder)
{
    documents_folder_ = folder;
}

std::vector<std::string> TForm1::FileList() const
{
    std::vector<std::string> entries;
    entries.reserve(static_cast<size_t>(Box->count()));
    for (int row = 0; row < Box->count(); ++row)
        entries.push_back(EntryPath(Box->item(row)));
    return entries;
}

void TForm1::ShowEntries(const std::vector<std::string> &entries)
{
    Box->clear();
    for (const std::string &entry : entries) {
        const QByteArray bytes = QByteArray::fromStdString(entry);
        auto *item = new QListWidgetItem(QFile::decodeName(bytes));
        item->setData(kPathRole, bytes);
        Box->addItem(item);
    }
}

void TForm1::AddFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    const int selected = SelectedIndex(*Box);
    const std::string selected_entry = selected < 0 ? std::string() : EntryPath(Box->item(selected));

    std::vector<std::string> chosen;
    chosen.reserve(static_cast<size_t>(paths.size()));
    for (const QString &path : paths)
        chosen.push_back(ListEntryForm(PathBytes(path)));
    std::vector<std::string> entries = FileList();
    AddToFileList(entries, chosen);
    ShowEntries(entries);

    if (selected >= 0) {
        const auto kept = std::find(entries.begin(), entries.end(), selected_entry);
        if (kept != entries.end())
            Box->setCurrentRow(static_cast<int>(kept - entries.begin()));
    }
}

void TForm1::RemoveSelectedEntry()
{
    const int index = SelectedIndex(*Box);
    if (index < 0)
        return;
    delete Box->takeItem(index);
    Box->setCurrentRow(SelectionAfterRemoval(index, Box->count()));
}

// During a run every control of the window but Abort is dimmed, a control
// added later included; the labels only show.
void TForm1::SetRunControlsEnabled(bool enabled)
{
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control != Button6 && !qobject_cast<QLabel *>(control))
            control->setEnabled(enabled);
    }
}

void TForm1::AddButtonClick()
{
    const std::unique_ptr<QFileDialog> OpenDialog1 = CreateOpenDialog1();
    const QStringList chosen = dialogs_->ChooseFiles(*OpenDialog1);
    open_dialog_folder_ = OpenDialog1->directory().absolutePath();
    AddFiles(chosen);
}

void TForm1::Button3Click()
{
    RemoveSelectedEntry();
}

void TForm1::Button4Click()
{
    if (dialogs_->AskYesNo(this, QStringLiteral("Clear the list?")))
        Box->clear();
}

void TForm1::Button1Click()
{
    if (about_box_ != nullptr)
        about_box_->exec();
}

void TForm1::BoxKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Delete)
        RemoveSelectedEntry();
}

void TForm1::ConvertButtonClick()
{
    if (!run_ || Box->count() == 0)
        return;
    const int target = Group1->ItemIndex();
    const int mode = Group2->ItemIndex();
    if (target < 0 || mode < 0)
        return;

    const OutputFolder folder = ChooseOutputFolder(output_folder_, documents_folder_);
    const RunSettings settings = SettingsFromChoices(target, mode, folder);

    SetRunControlsEnabled(false);
    Numero->setUpdatesEnabled(false);
    counter_painted_.start();
    const RunReport report = run_->Run(FileList(), settings, *this, AbortFlag);
    Numero->setUpdatesEnabled(true);
    if (!close_requested_) {
        dialogs_->ShowMessage(this, report.Succeeded() ? QMessageBox::Information : QMessageBox::Warning,
                              QString::fromLocal8Bit(ClosingMessage(report, folder)));
    }
    SetRunControlsEnabled(true);
    Box->setCurrentRow(-1);
    Box->clearSelection();

    // A close asked for during the run was held back until the run stopped.
    if (close_requested_) {
        close_requested_ = false;
        close();
    }
}

void TForm1::Button6Click()
{
    AbortFlag = true;
}

void TForm1::FormClose()
{
    // The run holds references to the stores, so it goes first.
    run_.reset();
    OutputAaf.reset();
    OutputQck.reset();
    InputAaf.reset();
    InputQck.reset();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (running()) {
        // The run is inside its event processing and still uses the stores:
        // stop it, and close once it has returned.
        close_requested_ = true;
        run_->RequestStop();
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Box && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        BoxKeyDown(key->key(), key->modifiers());
        return false;
    }
    if (watched == Box->viewport())
        return HandleFileDrop(event);
    return QWidget::eventFilter(watched, event);
}

bool TForm1::HandleFileDrop(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!running() && !DroppedFiles(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = DroppedFiles(drop->mimeData());
        if (running() || files.isEmpty()) {
            drop->ignore();
            return true;
        }
        AddFiles(files);
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

void TForm1::ShowCounter(int counter)
{
    Numero->setText(QString::number(counter));
}

void TForm1::ProcessPendingEvents()
{
    // Numero's text follows every fixed point, but painting it each time would
    // cost more than converting the records in between; it is painted at
    // most at a screen's pace, which is all the eye can follow. Events the
    // application posted itself go out at every fixed point; asking the
    // system for input costs a poll() each time, so that, too, is done at
    // the screen's pace, quick enough for a click on Abort.
    if (!counter_painted_.hasExpired(kCounterPaintInterval)) {
        QCoreApplication::sendPostedEvents();
        return;
    }
    Numero->setUpdatesEnabled(true);
    counter_painted_.restart();
    QCoreApplication::processEvents();
    Numero->setUpdatesEnabled(false);
}

void TForm1::SelectEntry(int index)
{
    Box->setCurrentRow(index);
}
