// The main window's handlers and its side of WindowView. Each stays thin:
// the list, the settings and the run live in the session, which knows
// nothing of windows.

#include "main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "chart_viewer.h"
#include "encodings.h"
#include "radio_group.h"
#include "user_texts.h"
#include "window_dialogs.h"
#include "window_paths.h"
#include "window_resources.h"

namespace {

// Turns Qt's paths into the file system's bytes the session works with, in the same order; an
// empty list stays empty, as after a cancelled dialog.
std::vector<std::string> PathsBytes(const QStringList &paths)
{
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<size_t>(paths.size()));
    for (const QString &path : paths)
        bytes.push_back(PathBytes(path));
    return bytes;
}

// The files and folders among dropped URLs: a folder stands for the chart
// files inside it. Remote items are left out.
QStringList DroppedFiles(const QMimeData *data)
{
    QStringList files;
    // Dragged text or a missing payload gives an empty list, which OnFileDrop takes as nothing to
    // accept.
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        const QFileInfo dropped(url.toLocalFile());
        // A path that does not exist is neither a file nor a folder and is dropped here. A folder
        // is passed on as its own path; it is not opened at this point.
        if (url.isLocalFile() && (dropped.isFile() || dropped.isDir()))
            files.append(url.toLocalFile());
    }
    return files;
}

}  // namespace

// The user's QSettings (~/.config/Kelmora/Kelmora.conf). A path is kept as
// the text the file system's bytes stand for, as QSettings keeps texts.
class MainWindow::Settings : public SettingsStore {
public:
    // A name never written gives nullopt, while a stored empty text gives an empty string, so the
    // caller can tell the two apart.
    std::optional<std::string> Read(const char *name) const override
    {
        const QVariant value = settings_.value(QLatin1String(name));
        if (!value.isValid())
            return std::nullopt;
        // The reverse of the decodeName in Write: the text goes back to the bytes the file system
        // uses for it.
        return QFile::encodeName(value.toString()).toStdString();
    }
    void Write(const char *name, const std::string &value) override
    {
        settings_.setValue(QLatin1String(name), QFile::decodeName(QByteArray::fromStdString(value)));
        // Writes the value out at once; without it QSettings would save at a later turn of the
        // event loop or on destruction, and a crash in between could lose it.
        settings_.sync();
    }

private:
    mutable QSettings settings_{QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmora"),
                                QStringLiteral("Kelmora")};
};

// The Linux window reads the texts in Central European.
MainWindow::MainWindow()
    : session_(*this, kDefaultCodePage),
      settings_(std::make_unique<Settings>()),
      modal_dialogs_(std::make_unique<ModalWindowDialogs>()),
      dialogs_(modal_dialogs_.get())
{
    // Comes before CreateControls, which loads the window icon from a resource path.
    EnsureWindowResources();
    CreateControls();
    // Needs the controls of CreateControls: it connects to their signals and puts event filters on
    // the list.
    ConnectHandlers();
    session_.SetProgramFolder(PathBytes(QCoreApplication::applicationDirPath()));
    session_.SetDocumentsFolder(PathBytes(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    // Comes last, when the folders are set and the controls exist, since what the session has to
    // show comes back through WindowView to those controls.
    session_.Begin(*settings_);
}

// Defined here, where Settings is a whole type; the header only declares it, and unique_ptr has to
// delete it.
MainWindow::~MainWindow() = default;

void MainWindow::ConnectHandlers()
{
    connect(add_files_button, &QPushButton::clicked, this, &MainWindow::OnAddFiles);
    connect(add_folder_button, &QPushButton::clicked, this, [this] { session_.AddFolder(); });
    connect(remove_file_button, &QPushButton::clicked, this, [this] { session_.RemoveSelectedFile(); });
    connect(clear_list_button, &QPushButton::clicked, this, [this] { session_.ClearList(); });
    connect(options_button, &QPushButton::clicked, this, [this] { session_.EditOptions(); });
    connect(about_button, &QPushButton::clicked, this, &MainWindow::OnAbout);
    connect(change_folder_button, &QPushButton::clicked, this, [this] { session_.ChangeOutputFolder(); });
    connect(convert_button, &QPushButton::clicked, this, [this] { session_.Convert(); });
    connect(abort_button, &QPushButton::clicked, this, [this] { session_.Abort(); });
    // The item's index is all the session gets, so the order of the group's items carries the
    // meaning.
    target_group->WhenChosen([this](int item) { session_.ChooseTarget(item); });
    mode_group->WhenChosen([this](int item) { session_.ChooseMode(item); });
    connect(file_list, &QListWidget::itemDoubleClicked, this, [this] { session_.ViewSelectedEntry(); });
    // Two filters are needed: key presses go to the list itself, while drag and drop events go to
    // its viewport, the inner widget a scroll area draws in. The viewport must also accept drops,
    // or Qt would not offer it any.
    file_list->installEventFilter(this);
    file_list->setAcceptDrops(true);
    file_list->viewport()->setAcceptDrops(true);
    file_list->viewport()->installEventFilter(this);
}

void MainWindow::SetAboutBox(QDialog *about_box)
{
    // Not owned by the window. Until this is set the pointer is null and the About button does
    // nothing.
    about_box_ = about_box;
}

void MainWindow::SetDialogs(WindowDialogs &dialogs)
{
    // Only the pointer changes; the caller keeps ownership, so the object must last as long as the
    // window may ask something. The built-in dialogs stay allocated but are no longer called.
    dialogs_ = &dialogs;
}

void MainWindow::AddFiles(const QStringList &paths)
{
    session_.AddFiles(PathsBytes(paths));
}

void MainWindow::OnAddFiles()
{
    const std::unique_ptr<QFileDialog> open_dialog = CreateOpenDialog();
    const QStringList chosen = dialogs_->ChooseFiles(*open_dialog);
    // Read before the dialog goes at the end of this method, and also after a cancel, so the next
    // open dialog starts in the folder the user had reached.
    open_dialog_folder_ = open_dialog->directory().absolutePath();
    AddFiles(chosen);
}

void MainWindow::OnAbout()
{
    if (about_box_ != nullptr)
        about_box_->exec();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The session decides whether the window may go; an ignored event leaves it open. Close()
    // comes through here as well, because QWidget::close sends this same event.
    if (session_.RequestClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == file_list && event->type() == QEvent::KeyPress) {
        // The Delete key removes the selected entry, with Shift or without;
        // Enter opens it in a chart viewer.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete)
            session_.RemoveSelectedFile();
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            session_.ViewSelectedEntry();
        // Handled keys are passed on too, so the list keeps its own behaviour for the keyboard,
        // such as moving with the arrows.
        return false;
    }
    if (watched == file_list->viewport())
        return OnFileDrop(event);
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::OnFileDrop(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Tested again on each move, so the cursor shows a refusal during a run or when nothing in
        // the load is a local file or folder.
        if (!session_.running() && !DroppedFiles(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Stops the event here, accepted or not; the list's own drag handling would otherwise
        // answer it a second time.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The running state is not tested here: DropFiles takes the files or refuses them, and its
        // result answers the drag source.
        if (session_.DropFiles(PathsBytes(DroppedFiles(drop->mimeData()))))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        return false;
    }
}

void MainWindow::ShowEntries(const std::vector<std::string> &entries)
{
    // The list is rebuilt from nothing, so the selection is lost and has to be set again through
    // SelectEntry.
    file_list->clear();
    for (const std::string &entry : entries)
        file_list->addItem(PathText(entry));
}

void MainWindow::RemoveEntry(int index)
{
    // takeItem only detaches the item and hands it to the caller, so it must be deleted here. For
    // an index out of range it returns null, and deleting null does nothing.
    delete file_list->takeItem(index);
}

int MainWindow::SelectedEntry() const
{
    // Asks for the selection and not the current row, which can remain without being selected. The
    // list allows one selected entry, so the first is the only one; -1 means none.
    const QList<QListWidgetItem *> selected = file_list->selectedItems();
    return selected.isEmpty() ? -1 : file_list->row(selected.first());
}

void MainWindow::SelectEntry(int index)
{
    file_list->setCurrentRow(index);
    // A negative index stands for no selection; after the explicit clearing SelectedEntry returns
    // -1.
    if (index < 0)
        file_list->clearSelection();
}

// During a run only Abort takes clicks, at rest every control but Abort, a
// control added later included; the labels, the folder and the bar only show.
void MainWindow::ShowRunning(bool running)
{
    // Direct children are enough, because Qt disables a widget's inner parts along with it. With
    // running true, Convert gets false and Abort gets true; with running false it is the other way
    // round.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel *>(control) || qobject_cast<QProgressBar *>(control) ||
            control == output_folder_field)
            continue;
        control->setEnabled(control == abort_button ? running : !running);
    }
}

void MainWindow::ShowProgress(long long charts, int thousandths)
{
    chart_counter->setText(QString::fromStdString(message_text::GroupedDigits(charts)));
    // QProgressBar ignores a value outside the range set in CreateRunControls, so the bar would
    // then keep its old position.
    progress_bar->setValue(thousandths);
}

void MainWindow::ShowTalmironNote(bool shown)
{
    talmiron_note->setVisible(shown);
}

void MainWindow::ShowOutputFolder(const std::string &folder)
{
    output_folder_field->setText(PathText(folder));
    // setText leaves the cursor at the end, which scrolls a long path to its tail; moving it to 0
    // shows the start. The hint holds the whole path.
    output_folder_field->setCursorPosition(0);
    output_folder_field->setToolTip(PathText(folder));
}

// Events the application posted itself go out at every fixed point; asking
// the system for input costs a poll() each time, so the session asks for it
// only at the screen's pace.
void MainWindow::DeliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
}

bool MainWindow::ProcessInput()
{
    // Handlers run inside this call: a click on Abort or a request to close reaches the session
    // before it returns, so the caller must look at its state again afterwards.
    QCoreApplication::processEvents();
    return true;
}

bool MainWindow::AskYesNo(const std::string &question)
{
    return dialogs_->AskYesNo(this, QString::fromUtf8(question));
}

void MainWindow::ShowMessage(MessageKind kind, const std::string &text)
{
    dialogs_->ShowMessage(this, kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Warning,
                          QString::fromLocal8Bit(text));
}

std::string MainWindow::ChooseFolder(FolderPurpose purpose, const std::string &start)
{
    const std::unique_ptr<QFileDialog> dialog = CreateFolderDialog(purpose, start);
    const QString chosen = dialogs_->ChooseFolder(*dialog);
    // The parent of the chosen input folder is remembered, so its neighbours are in view next
    // time: after /data/charts the next dialog starts in /data. An output folder or a cancel
    // leaves the remembered folder alone.
    if (purpose == FolderPurpose::Input && !chosen.isEmpty())
        open_dialog_folder_ = QFileInfo(chosen).absolutePath();
    return chosen.isEmpty() ? std::string() : PathBytes(chosen);
}

void MainWindow::OpenFolder(const std::string &folder)
{
    dialogs_->OpenFolder(PathText(folder));
}

void MainWindow::Close()
{
    close();
}

void MainWindow::OpenChartViewer(const std::string &entry, const ListingSettings &settings)
{
    (new ChartViewer(this, entry, settings))->show();
}
