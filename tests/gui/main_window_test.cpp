// The main window at rest: its start state and drawing, its layout at its
// first size and resized, the open and folder dialogs, the buttons, keys and
// drops that reach the session, the output folder and the options as they
// are remembered, the About box, the Options dialog, and the closing message
// of a run with findings with its findings dialog, sorted and filtered. The
// list's rules are the session's, tested with it.

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "aaf.h"
#include "about_box.h"
#include "findings_dialog.h"
#include "window_session.h"
#include "findings_examples.h"
#include "main_window.h"
#include "options_dialog.h"
#include "qck.h"
#include "radio_group.h"
#include "window_paths.h"
#include "window_test_support.h"

namespace {

// The entries the list shows, which must be the session's.
QStringList Entries(const MainWindow &window)
{
    // Reads the session and the widget separately, so that each test comparing entries also checks
    // that the two agree.
    QStringList entries;
    for (const std::string &entry : window.session().entries())
        entries.append(QString::fromStdString(entry));
    QStringList shown;
    for (int row = 0; row < window.file_list->count(); ++row)
        shown.append(window.file_list->item(row)->text());
    // Where they differ, the added first line matches no expected list, so the caller's comparison
    // fails and prints the rows really shown.
    return shown == entries ? entries : QStringList{QStringLiteral("shown apart from the session")} + shown;
}

// Goes by the selection and not by the current row, as the two can differ in a QListWidget.
// Returns -1 when nothing is selected.
int SelectedRow(const QListWidget &box)
{
    const QList<QListWidgetItem *> selected = box.selectedItems();
    return selected.isEmpty() ? -1 : box.row(selected.first());
}

}  // namespace

// Works one window per test by simulated clicks, keys and drops, and compares its widgets with the
// state of its session. Dialogs are played by dialogs_: a test stores the answers or a handler
// there before the click that opens the dialog, and afterwards reads what was recorded. What
// should be remembered is checked by building a second MainWindow, which reads the same scratch
// settings.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseScratchSettings(settings_folder_.path()); }
    void init()
    {
        // Set before the window is made, which reads the remembered output folder and options
        // while it is built.
        UseScratchSettings(settings_folder_.path());
        // Clears the answers, handlers and records of the test before; at this point no window is
        // left that could be using them.
        dialogs_ = ScriptedDialogs();
        window_ = std::make_unique<MainWindow>();
        window_->SetDialogs(dialogs_);
    }
    void cleanup()
    {
        // Destroyed before the check, since a window still alive would be a top-level widget too.
        window_.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void startsEmptyWithFirstChoices()
    {
        MainWindow &window = *window_;
        QCOMPARE(window.windowTitle(), QStringLiteral("Kelmora 1.4"));
        // The first size is also the smallest one allowed, which the resizing test below relies
        // on.
        QCOMPARE(window.size(), QSize(700, 437));
        QCOMPARE(window.minimumSize(), QSize(700, 437));
        QVERIFY2(window.maximumSize().width() > 700 && window.maximumSize().height() > 437, "it can be resized");
        QVERIFY(window.session().holds_stores());
        QCOMPARE(window.session().code_page(), 1250);
        QCOMPARE(window.file_list->count(), 0);
        QCOMPARE(window.target_group->ItemIndex(), 0);
        QCOMPARE(window.mode_group->ItemIndex(), 0);
        QCOMPARE(window.chart_counter->text(), QStringLiteral("0"));
        QCOMPARE(window.chart_counter_label->text(), QStringLiteral("Charts converted:"));
        QCOMPARE(window.progress_bar->value(), 0);
        QCOMPARE(window.progress_bar->maximum(), 1000);
        QCOMPARE(window.talmiron_note->text(),
                 QStringLiteral("The Talmiron chart files will be converted into one database!"));
        // Asks isHidden() and not isVisible(): the window has not been shown, so isVisible() would
        // be false for each control in it, whether hidden on purpose or not.
        QVERIFY2(window.talmiron_note->isHidden(), "no Talmiron files listed");
        QCOMPARE(window.convert_button->toolTip(),
                 QStringLiteral("The converted files are created in the output folder"));
        QCOMPARE(window.output_folder_label->text(), QStringLiteral("Output folder:"));
        // With nothing remembered, the output folder is the one the program lies in, here that of
        // the test program.
        QCOMPARE(window.output_folder_field->text(), QCoreApplication::applicationDirPath());
        QVERIFY(window.output_folder_field->isReadOnly());
        QCOMPARE(window.add_folder_button->text(), QStringLiteral("Add folder..."));
        QCOMPARE(window.change_folder_button->text(), QStringLiteral("Change..."));
        // At rest only Abort is dimmed.
        for (QWidget *control : window.findChildren<QWidget *>()) {
            // findChildren() goes down through all levels. Widgets that are windows of their own
            // are passed over, and so are the children of Abort, which are disabled along with it.
            if (control->window() == &window && control != window.abort_button &&
                control->parentWidget() != window.abort_button)
                QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        }
        QVERIFY(!window.abort_button->isEnabled());
    }

    void nothingIsClipped()
    {
        // Shown, so that the radio groups have laid out their items.
        window_->show();
        const QStringList clipped = ClippedTexts(*window_);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
        // The About box has no parent and lives on the stack, so it is gone before cleanup() looks
        // for windows left over.
        AboutBox about;
        about.show();
        const QStringList clipped_in_about = ClippedTexts(about);
        QVERIFY2(clipped_in_about.isEmpty(), qPrintable(clipped_in_about.join(QStringLiteral(", "))));
    }

    // The controls at their places at the first size, and resized: the list
    // takes what the window grows by, the rows under it keep to the bottom,
    // the run's controls and Options and About to the right, in their order.
    void controlsKeepTheirPlaces_data()
    {
        // The second rectangle holds for a window of 1000 by 600, which is 300 wider and 163
        // higher than the first size. Each number in that column is the first one, with 300 or 163
        // added where the control moves or grows.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QRect>("resized");
        QTest::newRow("Add files") << "add_files_button" << QRect(8, 4, 96, 25) << QRect(8, 4, 96, 25);
        QTest::newRow("Add folder") << "add_folder_button" << QRect(108, 4, 96, 25) << QRect(108, 4, 96, 25);
        QTest::newRow("Remove file") << "remove_file_button" << QRect(216, 4, 141, 25) << QRect(216, 4, 141, 25);
        QTest::newRow("Clear the list") << "clear_list_button" << QRect(363, 4, 104, 25) << QRect(363, 4, 104, 25);
        // Keeps to the right edge: 521 + 300 = 821, with the height in the window unchanged.
        QTest::newRow("Options") << "options_button" << QRect(521, 4, 81, 25) << QRect(821, 4, 81, 25);
        QTest::newRow("About") << "about_button" << QRect(611, 4, 81, 25) << QRect(911, 4, 81, 25);
        // Takes up the growth in both directions: 690 + 300 = 990 wide and 252 + 163 = 415 high.
        QTest::newRow("list") << "file_list" << QRect(5, 33, 690, 252) << QRect(5, 33, 990, 415);
        QTest::newRow("folder label") << "output_folder_label" << QRect(8, 294, 74, 15) << QRect(8, 457, 74, 15);
        // Moves down by 163 and widens by 300, so the gap to the Change button, which moves right
        // by 300, stays 6 pixels.
        QTest::newRow("folder") << "output_folder_field" << QRect(84, 290, 521, 22) << QRect(84, 453, 821, 22);
        QTest::newRow("Change") << "change_folder_button" << QRect(611, 289, 81, 24) << QRect(911, 452, 81, 24);
        // Keeps to the left and goes down with the bottom edge: 320 + 163 = 483.
        QTest::newRow("targets") << "target_group" << QRect(8, 320, 208, 109) << QRect(8, 483, 208, 109);
        QTest::newRow("modes") << "mode_group" << QRect(233, 321, 175, 58) << QRect(233, 484, 175, 58);
        QTest::newRow("note") << "talmiron_note" << QRect(237, 394, 167, 30) << QRect(237, 557, 167, 30);
        // From here on the controls move both ways, 424 + 300 = 724 across and 329 + 163 = 492
        // down, and keep their sizes.
        QTest::newRow("counter label") << "chart_counter_label" << QRect(424, 329, 100, 15)
                                       << QRect(724, 492, 100, 15);
        QTest::newRow("counter") << "chart_counter" << QRect(524, 329, 60, 15) << QRect(824, 492, 60, 15);
        QTest::newRow("progress") << "progress_bar" << QRect(590, 328, 102, 17) << QRect(890, 491, 102, 17);
        QTest::newRow("Convert") << "convert_button" << QRect(424, 357, 150, 33) << QRect(724, 520, 150, 33);
        QTest::newRow("Abort") << "abort_button" << QRect(598, 361, 94, 25) << QRect(898, 524, 94, 25);
    }
    void controlsKeepTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QRect, resized);
        // Found by object name, so each control needs an object name equal to the one in the table
        // above; a control without it fails on the next line.
        const QWidget *control = window_->findChild<QWidget *>(name);
        QVERIFY(control != nullptr);
        window_->show();
        QCOMPARE(control->geometry(), place);
        window_->resize(1000, 600);
        QCOMPARE(control->geometry(), resized);
        // It cannot be made smaller than its first size.
        window_->resize(500, 300);
        // The 500 by 300 asked for is raised to the minimum size. The control must then be back at
        // its first place, so shrinking undoes exactly what growing did.
        QCOMPARE(window_->size(), QSize(700, 437));
        QCOMPARE(control->geometry(), place);
    }

    // "Change..." shows the folder chosen, which the next window starts
    // with; "Add folder..." lists the folder chosen.
    void folderDialogsChooseTheOutputFolderAndAddFolders()
    {
        QTemporaryDir folder;
        // One choice for each click: the first dialog is cancelled, the second returns the folder.
        dialogs_.folder_choices = {QString(), folder.path()};
        QTest::mouseClick(window_->change_folder_button, Qt::LeftButton);
        // Cancelled: nothing changes.
        QCOMPARE(window_->output_folder_field->text(), QCoreApplication::applicationDirPath());
        QTest::mouseClick(window_->change_folder_button, Qt::LeftButton);
        QCOMPARE(window_->output_folder_field->text(), folder.path());
        QCOMPARE(window_->session().OutputFolder(), PathBytes(folder.path()));
        // The cancelled dialog is recorded too, hence the title twice.
        QCOMPARE(dialogs_.folder_dialogs, (QStringList{"Output folder", "Output folder"}));

        // Built while the first window is still open, so the folder has to be stored when it is
        // chosen and not when the window closes.
        MainWindow next;
        QCOMPARE(next.output_folder_field->text(), folder.path());

        dialogs_.folder_choices = {folder.path()};
        QTest::mouseClick(window_->add_folder_button, Qt::LeftButton);
        QCOMPARE(dialogs_.folder_dialogs.last(), QStringLiteral("Add a folder of chart files"));
        // The folder is listed as a single entry under its own path.
        QCOMPARE(Entries(*window_), QStringList{folder.path()});
    }

    // The dialog shows the session's options and hands back the choices on
    // OK only.
    void optionsDialogShowsAndReturnsTheChoices()
    {
        QStringList items;
        QStringList shown;
        // The handler plays the user on the real dialog, and its return value tells the window
        // whether the choices count. It notes texts and states in a list that is compared after
        // the click, as a failed QCOMPARE in here would leave the handler only.
        dialogs_.on_options = [&](OptionsDialog &dialog) {
            dialog.show();
            for (int i = 0; i < dialog.code_page_choice->count(); ++i)
                items.append(dialog.code_page_choice->itemText(i));
            // The ticks are noted as "0" or "1", so one comparison covers texts and states
            // together.
            shown = {dialog.windowTitle(), dialog.code_page_label->text(), dialog.code_page_choice->currentText(),
                     dialog.skip_duplicates_check->text(), QString::number(dialog.skip_duplicates_check->isChecked()),
                     dialog.report_check->text(), QString::number(dialog.report_check->isChecked()),
                     dialog.check_zones_check->text(), QString::number(dialog.check_zones_check->isChecked()),
                     dialog.fix_zones_check->text(), QString::number(dialog.fix_zones_check->isChecked()),
                     dialog.ok_button->text(), dialog.cancel_button->text()};
            // Clipped texts would add an entry to the list, make it longer than expected and name
            // the controls at fault.
            const QStringList clipped = ClippedTexts(dialog);
            if (!clipped.isEmpty())
                shown.append(QStringLiteral("clipped: ") + clipped.join(QLatin1Char(',')));
            // One step down from 1250 selects 1251, which the options must hold afterwards.
            QTest::keyClick(dialog.code_page_choice, Qt::Key_Down);
            QTest::mouseClick(dialog.report_check, Qt::LeftButton);
            // Writing flagged charts with the zone of their place checks
            // zones; unticking the check unticks it again.
            QTest::mouseClick(dialog.fix_zones_check, Qt::LeftButton);
            // Expected to be "1": ticking the zone correction has ticked the zone check as well.
            shown.append(QString::number(dialog.check_zones_check->isChecked()));
            QTest::mouseClick(dialog.check_zones_check, Qt::LeftButton);
            // Expected to be "0": the click before took the tick off the check, and the correction
            // went with it.
            shown.append(QString::number(dialog.fix_zones_check->isChecked()));
            // A third change, so that OK hands back the check ticked and the correction not, which
            // tells the two options apart below.
            QTest::mouseClick(dialog.check_zones_check, Qt::LeftButton);
            QTest::mouseClick(dialog.ok_button, Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        };
        QTest::mouseClick(window_->options_button, Qt::LeftButton);

        QCOMPARE(items, (QStringList{"1250 Central European", "1251 Cyrillic", "1252 Western European", "1253 Greek",
                                     "1254 Turkish", "1257 Baltic"}));
        QCOMPARE(shown, (QStringList{"Options", "Code page of the texts:", "1250 Central European",
                                     "Leave out duplicate charts", "0", "Save a report beside the outputs", "0",
                                     "Check zones against the time-zone database", "0",
                                     "Write flagged charts with the zone of their place", "0", "OK", "Cancel", "1",
                                     "0"}));
        const WindowOptions &options = window_->session().options();
        QCOMPARE(options.code_page, 1251);
        QVERIFY(!options.skip_duplicates);
        QVERIFY(options.report_beside_outputs);
        QVERIFY(options.check_zones);
        QVERIFY(!options.fix_zones);
        // The next window starts with them.
        MainWindow next;
        // A second window shows that the options were stored on OK, while the first window is
        // still open.
        QCOMPARE(next.session().options().code_page, 1251);
        QVERIFY(next.session().options().report_beside_outputs);
        QVERIFY(next.session().options().check_zones);

        // Opened again it shows the choices; Cancel keeps them.
        dialogs_.on_options = [&](OptionsDialog &dialog) {
            dialog.show();
            shown = {dialog.code_page_choice->currentText(), QString::number(dialog.report_check->isChecked())};
            // Changes a choice and then cancels, so that a dialog writing its choices at once
            // would be caught by the last check.
            QTest::mouseClick(dialog.skip_duplicates_check, Qt::LeftButton);
            QTest::mouseClick(dialog.cancel_button, Qt::LeftButton);
            // False after Cancel, which tells the window to leave the options as they are.
            return dialog.result() == QDialog::Accepted;
        };
        QTest::mouseClick(window_->options_button, Qt::LeftButton);
        QCOMPARE(shown, (QStringList{"1251 Cyrillic", "1"}));
        QVERIFY(!window_->session().options().skip_duplicates);
    }

    // OK, Open folder, Details... and Save report...: the findings' table,
    // then the report saved where the save dialog says, then the folder in
    // the file manager; closing the message is OK.
    void closingMessageOffersTheFindings()
    {
        QTemporaryDir folder;
        // Pressed one after another, as the message comes back after each button other than OK.
        // When the three are used up, the message is closed.
        dialogs_.presses = {QStringLiteral("details_button"), QStringLiteral("save_report_button"),
                            QStringLiteral("open_folder_button")};
        QStringList table;
        // Notes the seven column titles, the seven cells of the second row, the number of rows and
        // the text of the button, 16 entries in all. Row 1 is the second finding, as rows count
        // from zero.
        dialogs_.on_findings = [&](FindingsDialog &dialog) {
            const QAbstractItemModel &model = *dialog.table->model();
            for (int column = 0; column < model.columnCount(); ++column)
                table.append(model.headerData(column, Qt::Horizontal).toString());
            for (int column = 0; column < model.columnCount(); ++column)
                table.append(model.index(1, column).data().toString());
            table.append(QString::number(model.rowCount()));
            table.append(dialog.close_button->text());
        };
        QStringList save_dialog;
        // Notes how the save dialog was set up, including the file name it suggests, and returns
        // another name, so that the report is seen to go where the user says.
        dialogs_.on_save = [&](QFileDialog &dialog) {
            save_dialog = {dialog.windowTitle(), QString::number(dialog.acceptMode()), dialog.nameFilters().join(','),
                           QFileInfo(dialog.selectedFiles().value(0)).fileName()};
            return folder.filePath(QStringLiteral("mine.csv"));
        };

        // Called directly with a prepared report, so no conversion is needed to reach the closing
        // message.
        window_->session().ShowClosing(ReportWithFindings(), PathBytes(folder.path()));

        const QStringList buttons = {"ok_button=OK", "open_folder_button=Open folder", "details_button=Details...",
                                     "save_report_button=Save report..."};
        // Shown four times with the same buttons: once at first and once more after each of the
        // three presses.
        QCOMPARE(dialogs_.choice_buttons, (QList<QStringList>{buttons, buttons, buttons, buttons}));
        QCOMPARE(dialogs_.choice_messages[0].icon, QMessageBox::Information);
        QCOMPARE(dialogs_.choice_messages[0].text,
                 QStringLiteral("Successful conversion!\nThe converted files are in ") + folder.path() +
                     QStringLiteral(":\nWrote clients.qck: 1 chart\n") + QString::fromUtf8(kFindingsSummary));
        QCOMPARE(dialogs_.folders_opened, QStringList{folder.path()});
        QCOMPARE(table, (QStringList{"Input", "Record", "Name", "Field", "Before", "After", "Finding",
                                     "clients.aaf", "1", "Kovács, Éva", "sex", "F", "", "sex not kept: QCK has none",
                                     "2", "Close"}));
        QCOMPARE(save_dialog, (QStringList{"Save the report of the findings", QString::number(QFileDialog::AcceptSave),
                                           "CSV files (*.csv)", "kelmora-findings.csv"}));
        // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and
        // an empty report.
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("mine.csv"))).size() > 0);
        QVERIFY(dialogs_.messages.isEmpty());
    }

    void openDialogOffersTheFiveFilters()
    {
        // The settings are recorded as the dialog is opened; no file has been scripted as chosen.
        QTest::mouseClick(window_->add_files_button, Qt::LeftButton);
        const ScriptedDialogs::OpenDialogSettings &dialog = dialogs_.open_dialog;
        QCOMPARE(dialog.title, QStringLiteral("Add files"));
        QCOMPARE(dialog.file_mode, int(QFileDialog::ExistingFiles));
        const QStringList &filters = dialog.filters;
        QCOMPARE(filters.size(), 5);
        QVERIFY(filters[0].startsWith(QStringLiteral("Astro databases (aaf, qck, hor) (")));
        QVERIFY(filters[1].contains(QStringLiteral("*.aaf")));
        QVERIFY(filters[3].startsWith(QStringLiteral("Talmiron and Morinus chart files (HOR) (")));
        QVERIFY(filters[4].startsWith(QStringLiteral("All files (*.*)")));
        QVERIFY(filters[0].startsWith(dialog.selected_filter));
#ifndef _WIN32
        // Outside Windows a file system may tell upper from lower case, so a filter with
        // lower-case patterns alone would hide such files.
        for (const char *extension : {"*.AAF", "*.QCK", "*.HOR"})
            QVERIFY2(filters[0].contains(QLatin1String(extension)), extension);
#endif
    }

    // The open dialog's choice reaches the list, sorted without regard to case.
    void addFilesButtonListsTheChosenFiles()
    {
        // Listed beforehand, so that the files chosen must be sorted in around it. Ordered by
        // character codes, C.aaf would come before b.aaf.
        window_->AddFiles({QStringLiteral("/d/b.aaf")});
        dialogs_.file_choices = {{QStringLiteral("/d/C.aaf"), QStringLiteral("/d/A.aaf")}};
        QTest::mouseClick(window_->add_files_button, Qt::LeftButton);
        QCOMPARE(dialogs_.dialogs_opened, 1);
#ifdef _WIN32
        // On Windows the entries are expected with backslashes and in lower case.
        QCOMPARE(Entries(*window_), (QStringList{"\\d\\a.aaf", "\\d\\b.aaf", "\\d\\c.aaf"}));
#else
        QCOMPARE(Entries(*window_), (QStringList{"/d/A.aaf", "/d/b.aaf", "/d/C.aaf"}));
#endif
    }

    // The Remove button, the Delete key and Shift+Delete remove the selected
    // entry; another key does not.
    void removesTheSelectedEntry_data()
    {
        // After a removal at row 1, /z moves up from row 2 to row 1 and is selected, so the
        // selection stays at row 1 and the next Delete goes on from there. With the other key, row
        // 1 is still /y.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected_after");
        QTest::newRow("button") << "button" << QStringList{"/x", "/z"} << 1;
        QTest::newRow("Delete key") << "delete" << QStringList{"/x", "/z"} << 1;
        QTest::newRow("Shift+Delete") << "shift+delete" << QStringList{"/x", "/z"} << 1;
        QTest::newRow("other key") << "backspace" << QStringList{"/x", "/y", "/z"} << 1;
    }
    void removesTheSelectedEntry()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        QFETCH(int, selected_after);
        QListWidget &list = *window_->file_list;
        window_->AddFiles({"/x", "/y", "/z"});
        list.setCurrentRow(1);

        if (how == QLatin1String("button"))
            QTest::mouseClick(window_->remove_file_button, Qt::LeftButton);
        else if (how == QLatin1String("delete"))
            QTest::keyClick(&list, Qt::Key_Delete);
        else if (how == QLatin1String("shift+delete"))
            QTest::keyClick(&list, Qt::Key_Delete, Qt::ShiftModifier);
        else
            QTest::keyClick(&list, Qt::Key_Backspace);

        QCOMPARE(Entries(*window_), expected);
        QCOMPARE(SelectedRow(list), selected_after);
    }

    void clearButtonAsksAndClears()
    {
        window_->AddFiles({"/d/a.aaf", "/d/b.qck"});
        // The answer has to be there before the click, since the question is asked and answered
        // within it.
        dialogs_.answers = {true};
        QTest::mouseClick(window_->clear_list_button, Qt::LeftButton);
        QCOMPARE(dialogs_.questions, QStringList{QStringLiteral("Clear the list?")});
        QCOMPARE(Entries(*window_), QStringList());
    }

    // Abort is dimmed at rest: a click on it changes nothing.
    void abortWhileIdleChangesNothing()
    {
        window_->AddFiles({QStringLiteral("/d/a.aaf")});
        QVERIFY(!window_->abort_button->isEnabled());
        // The whole window is drawn before and after the click, so a change in any control would
        // show. The pictures are compared as images, as QPixmap has no comparison of its own.
        const QPixmap before = window_->grab();
        QTest::mouseClick(window_->abort_button, Qt::LeftButton);
        QVERIFY(!window_->session().abort_requested());
        QCOMPARE(window_->grab().toImage(), before.toImage());
        QVERIFY(dialogs_.messages.isEmpty());
    }

    // The note shows only while a Talmiron chart file is listed.
    void talmironNoteOnlyWithTalmironFiles()
    {
        // A child widget counts as visible only while its window is shown, so without this the
        // note would seem hidden in both cases.
        window_->show();
        // Both files end in .hor, so the extension alone cannot decide whether the note appears.
        window_->AddFiles({QStringLiteral(KELMORA_TEST_DATA "/export_sample_anna.hor")});
        QVERIFY(talmiron_hidden());
        window_->AddFiles({QStringLiteral(KELMORA_TEST_DATA "/run_talmiron_a.hor")});
        QVERIFY(window_->talmiron_note->isVisible());
    }

    // The findings dialog grows with its window; its table lists the kinds
    // chosen holding the text searched for, sorted by the column clicked, and
    // shows every column whole at its first size.
    void findingsDialogSortsAndFilters()
    {
        // Declared before the dialog and therefore destroyed after it.
        const RunFindings findings = FindingsOfEveryKind();
        FindingsDialog dialog(findings);
        dialog.show();
        QCOMPARE(dialog.size(), QSize(940, 420));
        QTableView &table = *dialog.table;
        // The widths of the columns together must fit into the viewport, the part of the table
        // left for cells.
        int columns_width = 0;
        for (int column = 0; column < table.model()->columnCount(); ++column)
            columns_width += table.columnWidth(column);
        QVERIFY2(columns_width <= table.viewport()->width(), qPrintable(QString::number(columns_width)));
        QVERIFY(!table.horizontalScrollBar()->isVisible());
        // Asks the table's model anew at each call and so gives the rows in the order and choice
        // shown at that moment, each as "family.qck #1".
        const auto records = [&table] {
            QStringList shown;
            for (int row = 0; row < table.model()->rowCount(); ++row)
                shown << table.model()->index(row, 0).data().toString() + QStringLiteral(" #") +
                             table.model()->index(row, 1).data().toString();
            return shown;
        };
        // The cell holds the file name alone; the tool tip gives the full path, which tells files
        // of the same name in different folders apart.
        QCOMPARE(table.model()->index(4, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("/charts/family.qck"));
        QCOMPARE(dialog.shown_choice->count(), 6);
        QCOMPARE(dialog.shown_choice->itemText(5), QStringLiteral("Duplicates (1)"));

        QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(table.horizontalHeader()->sectionViewportPosition(1) + 10, 5));
        // The records come as 1, 3, 5, 5, 12, in the order of their numbers. Sorted as text, 12
        // would stand before 3.
        QCOMPARE(records(), (QStringList{"family.qck #1", "clients.aaf #3", "clients.aaf #5", "clients.aaf #5",
                                         "clients.aaf #12"}));
        QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), 1);
        // The value of the enumeration serves as the index in the box, so the entries must keep
        // the order of FindingsShown.
        dialog.shown_choice->setCurrentIndex(static_cast<int>(FindingsShown::Zones));
        QCOMPARE(records(), QStringList{"clients.aaf #5"});
        // Put back first, so that the search runs over all five findings and not just over those
        // about zones.
        dialog.shown_choice->setCurrentIndex(static_cast<int>(FindingsShown::All));
        QTest::keyClicks(dialog.search_field, QStringLiteral("MÜLLER"));
        // Three of the five are left, still in the order of the record column clicked above:
        // filtering keeps the sorting.
        QCOMPARE(records(), (QStringList{"family.qck #1", "clients.aaf #5", "clients.aaf #5"}));
        QCOMPARE(dialog.count_label->text(), QStringLiteral("3 of 5 findings"));

        dialog.resize(1200, 600);
        // Table and button end at the same right edge, 8 + 1184 = 1117 + 75 = 1192, which leaves 8
        // pixels of the 1200. The table ends at 36 + 526 = 562, 6 pixels above the button.
        QCOMPARE(table.geometry(), QRect(8, 36, 1184, 526));
        QCOMPARE(dialog.close_button->geometry(), QRect(1117, 568, 75, 25));
        const QStringList clipped = ClippedTexts(dialog);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
    }

    void droppedFilesAndFoldersAreAddedLikeChosenOnes()
    {
        QTemporaryDir folder;
        const QString listed = folder.filePath(QStringLiteral("b.aaf"));
        const QString dropped = folder.filePath(QStringLiteral("a.qck"));
        // Both files are really there, though with a content that is no chart file: being listed
        // does not depend on it.
        WriteBytes(listed, "x");
        WriteBytes(dropped, "x");
        window_->AddFiles({listed});
        window_->show();

        // A folder is listed too: it stands for the chart files inside it.
        QVERIFY(DropFiles(*window_->file_list, {dropped, listed, folder.path()}));
        // The file listed before was dropped again and still stands there once. The folder comes
        // first, as its path is the beginning of the other two.
        QCOMPARE(Entries(*window_), (QStringList{folder.path(), dropped, listed}));
    }

    void aboutBoxShowsItsPictureAndClosesWithEnter()
    {
        AboutBox about;
        // Hands the window a box made here, so that the test can look at it before, during and
        // after the click.
        window_->SetAboutBox(&about);
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.size(), QSize(372, 232));
        QVERIFY(!about.picture_box->pixmap().isNull());
        QCOMPARE(about.picture_box->pixmap().size(), QSize(110, 130));
        QVERIFY(about.ok_button->isDefault());
        QCOMPARE(about.zone_data->text(), QStringLiteral("Time-zone data 2026f"));
        QCOMPARE(about.zone_map->text(), QString::fromUtf8("\u00a9 OpenStreetMap contributors"));

        bool shown = false;
        // Set up before the click, because the click opens the box modally and returns when it is
        // closed. The timer fires in the event loop of the box and presses Return, which works the
        // default button, OK.
        QTimer::singleShot(0, &about, [&] {
            shown = about.isVisible() && about.isModal();
            QTest::keyClick(&about, Qt::Key_Return);
        });
        QTest::mouseClick(window_->about_button, Qt::LeftButton);
        QVERIFY(shown);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
        // Taken back because the box is a local variable, gone at the end of this function, while
        // the window lives on until cleanup().
        window_->SetAboutBox(nullptr);
    }

private:
    // Tells something only once the window is shown; before that it is true whatever is listed.
    bool talmiron_hidden() const { return !window_->talmiron_note->isVisible(); }

    // One folder for the whole class; init() points the settings at it again before each test.
    QTemporaryDir settings_folder_;
    ScriptedDialogs dialogs_;
    // Declared after the dialogs, so that it is destroyed before them.
    std::unique_ptr<MainWindow> window_;
};

// Makes a QApplication and runs the private slots in the order they are declared, with init()
// before and cleanup() after each test and each row of its data.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
