// The main window at rest: its start state and drawing, the open dialog, the
// buttons, keys and drops that reach the session, and the About box. The
// list's rules are the session's, tested with it.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "aaf.h"
#include "about_box.h"
#include "main_window.h"
#include "qck.h"
#include "radio_group.h"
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
