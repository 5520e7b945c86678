// The main window at rest: its start state, the file list's add, remove and
// clear, dropped files, the open dialog and the About box.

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

QStringList Entries(const TForm1 &window)
{
    QStringList entries;
    for (const std::string &entry : window.FileList())
        entries.append(QString::fromStdString(entry));
    return entries;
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
        window_ = std::make_unique<TForm1>();
        window_->SetDialogs(dialogs_);
    }
    void cleanup()
    {
        window_.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void startsEmptyWithFirstChoices()
    {
        TForm1 &window = *window_;
        QCOMPARE(window.windowTitle(), QStringLiteral("Kelmora 1.4"));
        QCOMPARE(window.size(), QSize(700, 405));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window.OutputAaf && window.OutputQck && window.InputAaf && window.InputQck);
        QCOMPARE(window.Box->count(), 0);
        QCOMPARE(window.Group1->ItemIndex(), 0);
        QCOMPARE(window.Group2->ItemIndex(), 0);
        QCOMPARE(window.Numero->text(), QStringLiteral("0"));
        QVERIFY(!window.AbortFlag);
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
        TAboutBox about;
        about.show();
        const QStringList clipped_in_about = ClippedTexts(about);
        QVERIFY2(clipped_in_about.isEmpty(), qPrintable(clipped_in_about.join(QStringLiteral(", "))));
    }

    void openDialogOffersTheFiveFilters()
    {
        QTest::mouseClick(window_->AddButton, Qt::LeftButton);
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

    void addsSortedWithoutDuplicates_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("five at once, each at its place")
            << QStringList()
            << QStringList{"/d/e.qck", "/d/b.aaf", "/d/d.hor", "/d/a.aaf", "/d/c.aaf"}
            << QStringList{"/d/a.aaf", "/d/b.aaf", "/d/c.aaf", "/d/d.hor", "/d/e.qck"};
        QTest::newRow("a listed file stays once")
            << QStringList{"/d/a.aaf", "/d/b.aaf"} << QStringList{"/d/b.aaf", "/d/c.aaf"}
            << QStringList{"/d/a.aaf", "/d/b.aaf", "/d/c.aaf"};
        QTest::newRow("sorted without regard to case")
            << QStringList{"/d/b.aaf"} << QStringList{"/d/A.aaf", "/d/C.aaf"}
#ifdef _WIN32
            << QStringList{"\\d\\a.aaf", "\\d\\b.aaf", "\\d\\c.aaf"};
#else
            << QStringList{"/d/A.aaf", "/d/b.aaf", "/d/C.aaf"};
#endif
        QTest::newRow("cancelled dialog") << QStringList{"/d/a.aaf"} << QStringList()
                                          << QStringList{"/d/a.aaf"};
    }
    void addsSortedWithoutDuplicates()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, expected);
        window_->AddFiles(listed);
        dialogs_.file_choices = {chosen};
        QTest::mouseClick(window_->AddButton, Qt::LeftButton);
        QCOMPARE(dialogs_.dialogs_opened, 1);
        QCOMPARE(Entries(*window_), expected);
    }

#ifdef _WIN32
    void windowsPathsAreListedInLowerCase()
    {
        window_->AddFiles({QStringLiteral("C:\\Data\\Clients.AAF")});
        window_->AddFiles({QStringLiteral("C:\\DATA\\CLIENTS.AAF")});
        QCOMPARE(Entries(*window_), QStringList{QStringLiteral("c:\\data\\clients.aaf")});
    }
#else
    void pathsKeepTheirCase()
    {
        window_->AddFiles({QStringLiteral("/Data/Clients.AAF")});
        window_->AddFiles({QStringLiteral("/Data/Clients.AAF")});
        QCOMPARE(Entries(*window_), QStringList{QStringLiteral("/Data/Clients.AAF")});
    }
#endif

    void removesAndSelectsTheNeighbour_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected_after");
        const QStringList xyz{"/x", "/y", "/z"};
        QTest::newRow("middle") << xyz << 1 << "button" << QStringList{"/x", "/z"} << 1;
        QTest::newRow("last") << xyz << 2 << "button" << QStringList{"/x", "/y"} << 1;
        QTest::newRow("only entry") << QStringList{"/x"} << 0 << "button" << QStringList() << -1;
        QTest::newRow("none selected") << xyz << -1 << "button" << xyz << -1;
        QTest::newRow("Delete key") << xyz << 1 << "delete" << QStringList{"/x", "/z"} << 1;
        QTest::newRow("Shift+Delete") << xyz << 2 << "shift+delete" << QStringList{"/x", "/y"} << 1;
        QTest::newRow("other key") << xyz << 1 << "backspace" << xyz << 1;
    }
    void removesAndSelectsTheNeighbour()
    {
        QFETCH(QStringList, listed);
        QFETCH(int, selected);
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        QFETCH(int, selected_after);
        QListWidget &box = *window_->Box;
        window_->AddFiles(listed);
        if (selected >= 0)
            box.setCurrentRow(selected);

        if (how == QLatin1String("button"))
            QTest::mouseClick(window_->Button3, Qt::LeftButton);
        else if (how == QLatin1String("delete"))
            QTest::keyClick(&box, Qt::Key_Delete);
        else if (how == QLatin1String("shift+delete"))
            QTest::keyClick(&box, Qt::Key_Delete, Qt::ShiftModifier);
        else
            QTest::keyClick(&box, Qt::Key_Backspace);

        QCOMPARE(Entries(*window_), expected);
        QCOMPARE(SelectedRow(box), selected_after);
    }

    void clearsOnlyOnYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void clearsOnlyOnYes()
    {
        QFETCH(bool, yes);
        const QStringList listed{"/d/a.aaf", "/d/b.qck"};
        window_->AddFiles(listed);
        dialogs_.answers = {yes};
        QTest::mouseClick(window_->Button4, Qt::LeftButton);
        QCOMPARE(dialogs_.questions, QStringList{QStringLiteral("Clear the list?")});
        QCOMPARE(Entries(*window_), yes ? QStringList() : listed);
    }

    void abortWhileIdleChangesNothingVisible()
    {
        window_->AddFiles({QStringLiteral("/d/a.aaf")});
        const QPixmap before = window_->grab();
        QTest::mouseClick(window_->Button6, Qt::LeftButton);
        QVERIFY(window_->AbortFlag);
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
        QVERIFY(DropFiles(*window_->Box, {dropped, listed, folder.path()}));
        QCOMPARE(Entries(*window_), (QStringList{folder.path(), dropped, listed}));
    }

    void aboutBoxShowsItsPictureAndClosesWithEnter()
    {
        TAboutBox about;
        window_->SetAboutBox(&about);
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.size(), QSize(372, 232));
        QVERIFY(!about.ProgramIcon->pixmap().isNull());
        QCOMPARE(about.ProgramIcon->pixmap().size(), QSize(110, 130));
        QVERIFY(about.OKButton->isDefault());

        bool shown = false;
        QTimer::singleShot(0, &about, [&] {
            shown = about.isVisible() && about.isModal();
            QTest::keyClick(&about, Qt::Key_Return);
        });
        QTest::mouseClick(window_->Button1, Qt::LeftButton);
        QVERIFY(shown);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
        window_->SetAboutBox(nullptr);
    }

private:
    ScriptedDialogs dialogs_;
    std::unique_ptr<TForm1> window_;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
