#pragma once
// Helpers of the window tests: dialogs answered by the test, and small chart
// databases written at run time.

#include <functional>

#include <QDir>
#include <QList>
#include <QStringList>

#include "window_dialogs.h"

class QListWidget;
class QWidget;

// Answers the window's dialogs from queues and records what was shown.
class ScriptedDialogs : public WindowDialogs {
public:
    struct Message {
        QMessageBox::Icon icon;
        QString text;
    };

    struct OpenDialogSettings {
        QString title;
        int file_mode = -1;
        QStringList filters;
        QString selected_filter;
    };

    QList<QStringList> file_choices;   // one per open dialog; empty means cancel
    QStringList folder_choices;        // one per folder dialog; none or empty means cancel
    QStringList folder_dialogs;        // the folder dialogs' titles, in turn
    QStringList folders_opened;        // in the file manager
    OpenDialogSettings open_dialog;    // as the last open dialog was set up
    QList<bool> answers;               // one per question; true is Yes
    QStringList questions;
    QList<Message> messages;
    int dialogs_opened = 0;
    // The message boxes with buttons of their own: what each showed, and the
    // object names of the buttons pressed in turn (none left: closed).
    QList<Message> choice_messages;
    QList<QStringList> choice_buttons;
    QStringList presses;
    // The Options, findings and save dialogs as the window prepared them;
    // each answers for the user, Cancel or a cancelled path when missing.
    std::function<bool(OptionsDialog &)> on_options;
    std::function<void(FindingsDialog &)> on_findings;
    std::function<QString(QFileDialog &)> on_save;

    QStringList ChooseFiles(QFileDialog &dialog) override;
    QString ChooseFolder(QFileDialog &dialog) override;
    bool AskYesNo(QWidget *parent, const QString &question) override;
    void ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text) override;
    QAbstractButton *AskChoice(QMessageBox &box) override;
    QString ChooseSavePath(QFileDialog &dialog) override;
    bool EditOptions(OptionsDialog &dialog) override;
    void ShowFindings(FindingsDialog &dialog) override;
    void OpenFolder(const QString &folder) override;
};

// Points the windows' QSettings at `folder` and forgets what they hold, so
// that a test neither reads nor changes the user's.
void UseScratchSettings(const QString &folder);

// An AAF database of `charts` charts whose surnames start with `surname`.
void WriteAafDatabase(const QString &path, int charts, const QString &surname);
void WriteBytes(const QString &path, const QByteArray &bytes);
// Drags local files onto a list and drops them there, as a file manager
// does; true when the list took the drop.
bool DropFiles(QListWidget &list, const QStringList &paths);
// The names in a folder, sorted.
QStringList FolderEntries(const QDir &folder);
// Texts that do not fit their label or button under the current fonts.
QStringList ClippedTexts(const QWidget &window);
