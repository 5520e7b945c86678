/*
 * Plays the user's part in window tests and supplies the files, drops and measurements those tests
 * need. Each scripted dialog call first records what it was shown, then takes the next prepared
 * answer from the front of its queue or hands the dialog to a callback set by the test. An
 * exhausted queue or an unset callback acts as a cancel or a No, so an unexpected dialog does not
 * block the run. Queues must be filled in the order the window will ask.
 */
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QUrl>

#include "numbered_charts.h"

QStringList ScriptedDialogs::ChooseFiles(QFileDialog &dialog)
{
    ++dialogs_opened;
    // Overwritten on each call, so only the latest dialog's setup remains, while dialogs_opened
    // keeps the running count.
    open_dialog = {dialog.windowTitle(), static_cast<int>(dialog.fileMode()), dialog.nameFilters(),
                   dialog.selectedNameFilter()};
    return file_choices.isEmpty() ? QStringList() : file_choices.takeFirst();
}

QString ScriptedDialogs::ChooseFolder(QFileDialog &dialog)
{
    folder_dialogs.append(dialog.windowTitle());
    return folder_choices.isEmpty() ? QString() : folder_choices.takeFirst();
}

bool ScriptedDialogs::AskYesNo(QWidget *, const QString &question)
{
    questions.append(question);
    // The empty check must come first, because takeFirst() needs a non-empty list.
    return !answers.isEmpty() && answers.takeFirst();
}

void ScriptedDialogs::ShowMessage(QWidget *, QMessageBox::Icon icon, const QString &text)
{
    messages.append({icon, text});
}

QAbstractButton *ScriptedDialogs::AskChoice(QMessageBox &box)
{
    choice_messages.append({box.icon(), box.text()});
    QStringList buttons;
    for (const QAbstractButton *button : box.buttons())
        buttons.append(button->objectName() + QLatin1Char('=') + button->text());
    choice_buttons.append(buttons);
    if (presses.isEmpty())
        return nullptr;
    // Matches by object name, not caption. A name that no button in the box has gives nullptr, the
    // same result as closing the box, and still uses up its entry.
    return box.findChild<QAbstractButton *>(presses.takeFirst());
}

QString ScriptedDialogs::ChooseSavePath(QFileDialog &dialog)
{
    // Calling an empty std::function throws, hence the test before the call.
    return on_save ? on_save(dialog) : QString();
}

bool ScriptedDialogs::EditOptions(OptionsDialog &dialog)
{
    return on_options && on_options(dialog);
}

void ScriptedDialogs::ShowFindings(FindingsDialog &dialog)
{
    if (on_findings)
        on_findings(dialog);
}

void ScriptedDialogs::OpenFolder(const QString &folder)
{
    folders_opened.append(folder);
}

void UseScratchSettings(const QString &folder)
{
    // setPath() affects only QSettings objects created afterwards, so call this before building a
    // window that holds one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmora"), QStringLiteral("Kelmora"))
        .clear();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too; qFatal() then ends the whole test program, so no test
    // goes on with a partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void WriteAafDatabase(const QString &path, int charts, const QString &surname)
{
    // Numbering starts at 1: two charts for "Novak" give Novak1 and Novak2, and zero charts give
    // an empty file. The surname should stay within Latin-1, since toLatin1() loses other
    // characters.
    WriteBytes(path, QByteArray::fromStdString(NumberedAafCharts(charts, surname.toLatin1().toStdString())));
}

bool DropFiles(QListWidget &list, const QStringList &paths)
{
    // The events keep only a pointer to this data, so it has to outlive both of them.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPoint position(20, 20);
    QDragEnterEvent enter(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Item views take drags through their viewport, not the outer widget. A refused enter ends the
    // attempt, as no drop would follow it.
    QApplication::sendEvent(list.viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    return drop.isAccepted();
}

QStringList FolderEntries(const QDir &folder)
{
    return folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList ClippedTexts(const QWidget &window)
{
    QStringList clipped;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        // findChildren() also descends into child dialogs, whose labels belong to another window
        // and are skipped.
        if (label->window() != &window || label->text().isEmpty())
            continue;
        const QRect area = label->contentsRect();
        const QFontMetrics metrics = label->fontMetrics();
        // Wrapped text must fit in both directions once broken at the label's width; unwrapped
        // text is checked for width only.
        const bool fits =
            label->wordWrap()
                ? area.contains(metrics.boundingRect(area, Qt::TextWordWrap, label->text()))
                : metrics.horizontalAdvance(label->text()) <= area.width();
        if (!fits)
            clipped.append(label->objectName());
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        // A button without a text, such as a field's clear button, has none to cut.
        if (button->window() != &window || button->text().isEmpty())
            continue;
        const QStyle *style = button->style();
        // With a width of 100 and a style margin of 6, text may take up to 94 pixels.
        int available = button->width() - style->pixelMetric(QStyle::PM_ButtonMargin);
        if (qobject_cast<const QRadioButton *>(button) != nullptr) {
            // A radio button loses width to its indicator and the gap beside it instead of the
            // push button margin.
            available = button->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
                        style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        }
        const QFontMetrics metrics = button->fontMetrics();
        if (metrics.horizontalAdvance(button->text()) > available ||
            metrics.height() > button->height())
            clipped.append(button->objectName().isEmpty() ? button->text() : button->objectName());
    }
    return clipped;
}
