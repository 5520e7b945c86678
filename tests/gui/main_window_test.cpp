// The main window at rest: its start state and drawing, the open dialog, the
// buttons, keys and drops that reach the session, the About box, the Options
// dialog and the closing message of a run with findings. The
// list's rules are the session's, tested with it.

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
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
    QStringList entries;
    for (const std::string &entry : window.session().entries())
        entries.append(QString::fromStdString(entry));
    QStringList shown;
    for (int row = 0; row < window.file_list->count(); ++row)
        shown.append(window.file_list->item(row)->text());
    return shown == entries ? entries : QStringList{QStringLiteral("shown apart from the session")} + shown;
}

int SelectedRow(const QListWidget &box)
{
    const QList<QListWidgetItem *> selected = box.selectedItems();
    return selected.isEmpty() ? -1 : box.row(selected.first());
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        dialogs_ = ScriptedDialogs();
        window_ = std::make_unique<MainWindow>();
        window_->SetDialogs(dialogs_);
    }
    void cleanup()
    {
        window_.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void startsEmptyWithFirstChoices()
    {
        MainWindow &window = *window_;
        QCOMPARE(window.windowTitle(), QStringLiteral("Kelmora 1.4"));
        QCOMPARE(window.size(), QSize(700, 405));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window.session().holds_stores());
        QCOMPARE(window.session().code_page(), 1250);
        QCOMPARE(window.file_list->count(), 0);
        QCOMPARE(window.target_group->ItemIndex(), 0);
        QCOMPARE(window.mode_group->ItemIndex(), 0);
        QCOMPARE(window.chart_counter->text(), QStringLiteral("0"));
        QCOMPARE(window.talmiron_note->text(),
                 QStringLiteral("The Talmiron chart files will be converted into one database!"));
        QCOMPARE(window.convert_button->toolTip(),
                 QStringLiteral("The converted files are created in the program's folder"));
        for (QWidget *control : window.findChildren<QWidget *>()) {
            if (control->window() == &window)
                QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        }
    }

    void nothingIsClipped()
    {
        // Shown, so that the radio groups have laid out their items.
        window_->show();
        const QStringList clipped = ClippedTexts(*window_);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
        AboutBox about;
        about.show();
        const QStringList clipped_in_about = ClippedTexts(about);
        QVERIFY2(clipped_in_about.isEmpty(), qPrintable(clipped_in_about.join(QStringLiteral(", "))));
    }

    // "Options..." sits between "Clear the list" and "About..."; the other
    // controls keep their places.
    void controlsKeepTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Add files") << "add_files_button" << QRect(14, 4, 116, 25);
        QTest::newRow("Remove file") << "remove_file_button" << QRect(166, 4, 141, 25);
        QTest::newRow("Clear the list") << "clear_list_button" << QRect(343, 4, 104, 25);
        QTest::newRow("Options") << "options_button" << QRect(461, 4, 81, 25);
        QTest::newRow("About") << "about_button" << QRect(557, 4, 81, 25);
        QTest::newRow("list") << "file_list" << QRect(5, 33, 691, 255);
        QTest::newRow("targets") << "target_group" << QRect(8, 290, 208, 109);
        QTest::newRow("modes") << "mode_group" << QRect(233, 291, 175, 58);
        QTest::newRow("counter") << "chart_counter" << QRect(424, 311, 87, 15);
        QTest::newRow("Convert") << "convert_button" << QRect(541, 302, 121, 33);
        QTest::newRow("note") << "talmiron_note" << QRect(237, 364, 167, 30);
        QTest::newRow("Abort") << "abort_button" << QRect(561, 356, 82, 24);
    }
    void controlsKeepTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        const QWidget *control = window_->findChild<QWidget *>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->geometry(), place);
        QCOMPARE(window_->options_button->text(), QStringLiteral("Options..."));
    }

    // The dialog shows the session's options and hands back the choices on
    // OK only.
    void optionsDialogShowsAndReturnsTheChoices()
    {
        QStringList items;
        QStringList shown;
        dialogs_.on_options = [&](OptionsDialog &dialog) {
            dialog.show();
            for (int i = 0; i < dialog.code_page_choice->count(); ++i)
                items.append(dialog.code_page_choice->itemText(i));
            shown = {dialog.windowTitle(), dialog.code_page_label->text(), dialog.code_page_choice->currentText(),
                     dialog.skip_duplicates_check->text(), QString::number(dialog.skip_duplicates_check->isChecked()),
                     dialog.report_check->text(), QString::number(dialog.report_check->isChecked()),
                     dialog.check_zones_check->text(), QString::number(dialog.check_zones_check->isChecked()),
                     dialog.fix_zones_check->text(), QString::number(dialog.fix_zones_check->isChecked()),
                     dialog.ok_button->text(), dialog.cancel_button->text()};
            const QStringList clipped = ClippedTexts(dialog);
            if (!clipped.isEmpty())
                shown.append(QStringLiteral("clipped: ") + clipped.join(QLatin1Char(',')));
            QTest::keyClick(dialog.code_page_choice, Qt::Key_Down);
            QTest::mouseClick(dialog.report_check, Qt::LeftButton);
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
                                     "Write flagged charts with the zone of their place", "0", "OK", "Cancel"}));
        const WindowOptions &options = window_->session().options();
        QCOMPARE(options.code_page, 1251);
        QVERIFY(!options.skip_duplicates);
        QVERIFY(options.report_beside_outputs);
        QVERIFY(options.check_zones);
        QVERIFY(!options.fix_zones);

        // Opened again it shows the choices; Cancel keeps them.
        dialogs_.on_options = [&](OptionsDialog &dialog) {
            dialog.show();
            shown = {dialog.code_page_choice->currentText(), QString::number(dialog.report_check->isChecked())};
            QTest::mouseClick(dialog.skip_duplicates_check, Qt::LeftButton);
            QTest::mouseClick(dialog.cancel_button, Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        };
        QTest::mouseClick(window_->options_button, Qt::LeftButton);
        QCOMPARE(shown, (QStringList{"1251 Cyrillic", "1"}));
        QVERIFY(!window_->session().options().skip_duplicates);
    }

    // OK, Details... and Save report...: the findings' table, then the
    // report saved where the save dialog says; closing the message is OK.
    void closingMessageOffersTheFindings()
    {
        QTemporaryDir folder;
        dialogs_.presses = {QStringLiteral("details_button"), QStringLiteral("save_report_button")};
        QStringList table;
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
        dialogs_.on_save = [&](QFileDialog &dialog) {
            save_dialog = {dialog.windowTitle(), QString::number(dialog.acceptMode()), dialog.nameFilters().join(','),
                           QFileInfo(dialog.selectedFiles().value(0)).fileName()};
            return folder.filePath(QStringLiteral("mine.csv"));
        };

        window_->session().ShowClosing(ReportWithFindings(), {PathBytes(folder.path()), false});

        const QStringList buttons = {"ok_button=OK", "details_button=Details...",
                                     "save_report_button=Save report..."};
        QCOMPARE(dialogs_.choice_buttons, (QList<QStringList>{buttons, buttons, buttons}));
        QCOMPARE(dialogs_.choice_messages[0].icon, QMessageBox::Information);
        QCOMPARE(dialogs_.choice_messages[0].text,
                 QStringLiteral("Successful conversion!\n") + QString::fromUtf8(kFindingsSummary));
        QCOMPARE(table, (QStringList{"Input", "Record", "Name", "Field", "Before", "After", "Finding",
                                     "clients.aaf", "1", "Kovács, Éva", "sex", "F", "", "sex not kept: QCK has none",
                                     "2", "Close"}));
        QCOMPARE(save_dialog, (QStringList{"Save the report of the findings", QString::number(QFileDialog::AcceptSave),
                                           "CSV files (*.csv)", "kelmora-findings.csv"}));
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("mine.csv"))).size() > 0);
        QVERIFY(dialogs_.messages.isEmpty());
    }

    void openDialogOffersTheFiveFilters()
    {
        QTest::mouseClick(window_->add_files_button, Qt::LeftButton);
        const ScriptedDialogs::OpenDialogSettings &dialog = dialogs_.open_dialog;
        QCOMPARE(dialog.title, QStringLiteral("Add files"));
        QCOMPARE(dialog.file_mode, int(QFileDialog::ExistingFiles));
        const QStringList &filters = dialog.filters;
        QCOMPARE(filters.size(), 5);
        QVERIFY(filters[0].startsWith(QStringLiteral("Astro databases (aaf, qck, hor) (")));
        QVERIFY(filters[1].contains(QStringLiteral("*.aaf")));
        QVERIFY(filters[4].startsWith(QStringLiteral("All files (*.*)")));
        QVERIFY(filters[0].startsWith(dialog.selected_filter));
#ifndef _WIN32
        for (const char *extension : {"*.AAF", "*.QCK", "*.HOR"})
            QVERIFY2(filters[0].contains(QLatin1String(extension)), extension);
#endif
    }

    // The open dialog's choice reaches the list, sorted without regard to case.
    void addFilesButtonListsTheChosenFiles()
    {
        window_->AddFiles({QStringLiteral("/d/b.aaf")});
        dialogs_.file_choices = {{QStringLiteral("/d/C.aaf"), QStringLiteral("/d/A.aaf")}};
        QTest::mouseClick(window_->add_files_button, Qt::LeftButton);
        QCOMPARE(dialogs_.dialogs_opened, 1);
#ifdef _WIN32
        QCOMPARE(Entries(*window_), (QStringList{"\\d\\a.aaf", "\\d\\b.aaf", "\\d\\c.aaf"}));
#else
        QCOMPARE(Entries(*window_), (QStringList{"/d/A.aaf", "/d/b.aaf", "/d/C.aaf"}));
#endif
    }

    // The Remove button, the Delete key and Shift+Delete remove the selected
    // entry; another key does not.
    void removesTheSelectedEntry_data()
    {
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
        dialogs_.answers = {true};
        QTest::mouseClick(window_->clear_list_button, Qt::LeftButton);
        QCOMPARE(dialogs_.questions, QStringList{QStringLiteral("Clear the list?")});
        QCOMPARE(Entries(*window_), QStringList());
    }

    void abortWhileIdleChangesNothingVisible()
    {
        window_->AddFiles({QStringLiteral("/d/a.aaf")});
        const QPixmap before = window_->grab();
        QTest::mouseClick(window_->abort_button, Qt::LeftButton);
        QVERIFY(window_->session().abort_requested());
        QCOMPARE(window_->grab().toImage(), before.toImage());
        QVERIFY(dialogs_.messages.isEmpty());
    }

    void droppedFilesAndFoldersAreAddedLikeChosenOnes()
    {
        QTemporaryDir folder;
        const QString listed = folder.filePath(QStringLiteral("b.aaf"));
        const QString dropped = folder.filePath(QStringLiteral("a.qck"));
        WriteBytes(listed, "x");
        WriteBytes(dropped, "x");
        window_->AddFiles({listed});
        window_->show();

        // A folder is listed too: it stands for the chart files inside it.
        QVERIFY(DropFiles(*window_->file_list, {dropped, listed, folder.path()}));
        QCOMPARE(Entries(*window_), (QStringList{folder.path(), dropped, listed}));
    }

    void aboutBoxShowsItsPictureAndClosesWithEnter()
    {
        AboutBox about;
        window_->SetAboutBox(&about);
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.size(), QSize(372, 232));
        QVERIFY(!about.picture_box->pixmap().isNull());
        QCOMPARE(about.picture_box->pixmap().size(), QSize(110, 130));
        QVERIFY(about.ok_button->isDefault());
        QCOMPARE(about.zone_data->text(), QStringLiteral("Time-zone data 2026f"));
        QCOMPARE(about.zone_map->text(), QString::fromUtf8("\u00a9 OpenStreetMap contributors"));

        bool shown = false;
        QTimer::singleShot(0, &about, [&] {
            shown = about.isVisible() && about.isModal();
            QTest::keyClick(&about, Qt::Key_Return);
        });
        QTest::mouseClick(window_->about_button, Qt::LeftButton);
        QVERIFY(shown);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
        window_->SetAboutBox(nullptr);
    }

private:
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
