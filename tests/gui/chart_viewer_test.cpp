// The chart viewer of the Qt window: opened from the list by a double click
// or Enter, its title with the count, its table sorted by a header click,
// its columns as wide as the widest record number and its rows a line of
// text high, and the reason an unreadable input was passed over. What it
// shows is the listing's, tested with it.

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "aaf.h"
#include "chart_examples.h"
#include "chart_viewer.h"
#include "main_window.h"
#include "window_test_support.h"

namespace {

// Three charts whose surnames are not in alphabetical order.
void WriteThreeCharts(const QString &path)
{
    // One store serves all three records: its fields are filled afresh for each, and AppendRecord
    // adds them as they stand at that moment.
    AAF store;
    for (const char *surname : {"Cecil", "Abel", "Bela"}) {
        SetSampleAnna(store);
        SetText(store.surname, surname);
        QVERIFY(store.AppendRecord());
    }
    QVERIFY(store.SaveAaf(QFile::encodeName(path).constData()));
}

// Reads through the model the view is showing, so the texts come in the order of the rows on
// screen, after any sorting.
QStringList ColumnTexts(const QTableView &table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        texts.append(table.model()->index(row, column).data().toString());
    return texts;
}

}  // namespace

class ChartViewerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseScratchSettings(settings_folder_.path()); }
    void init() { window_ = std::make_unique<MainWindow>(); }
    void cleanup()
    {
        window_.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The test below runs once for each row, with init and cleanup around each run.
    void opensOnTheSelectedEntry_data()
    {
        QTest::addColumn<bool>("by_double_click");
        QTest::newRow("double click") << true;
        QTest::newRow("Enter") << false;
    }
    void opensOnTheSelectedEntry()
    {
        QFETCH(bool, by_double_click);
        WriteThreeCharts(folder_.filePath(QStringLiteral("people.aaf")));
        window_->AddFiles({folder_.filePath(QStringLiteral("people.aaf"))});
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QListWidget &list = *window_->file_list;
        list.setCurrentRow(0);
        if (by_double_click) {
            // visualItemRect gives viewport coordinates, so the clicks have to go to the viewport
            // and not to the list itself.
            const QPoint centre = list.visualItemRect(list.item(0)).center();
            // A double click is the second press of two, as the system tells it.
            QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        } else {
            QTest::keyClick(&list, Qt::Key_Return);
        }

        // Also fails if the double click opened two viewers, since Viewer returns null unless
        // there is exactly one.
        ChartViewer *viewer = Viewer();
        QVERIFY(viewer != nullptr);
        QTRY_COMPARE(viewer->windowTitle(), QStringLiteral("people.aaf: 3 charts"));
        QCOMPARE(ColumnTexts(*viewer->table, 0), (QStringList{"people.aaf #1", "people.aaf #2", "people.aaf #3"}));
        QCOMPARE(viewer->table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
        // Only the end is compared because the note gives the file with its folder, which differs
        // from run to run.
        QVERIFY(viewer->note->text().endsWith(QStringLiteral("people.aaf: code page 1250, 3 charts")));
    }

    // A click on a header sorts by its column; a second one reverses it.
    void headerClickSorts()
    {
        const QString path = folder_.filePath(QStringLiteral("people.aaf"));
        WriteThreeCharts(path);
        ChartViewer *viewer = OpenViewer(path);
        // The rows must be there before the click, or there would be nothing to sort.
        QTRY_COMPARE(viewer->table->model()->rowCount(), 3);
        QHeaderView &header = *viewer->table->horizontalHeader();
        // A point five pixels into the section of column 1, in the coordinates of the header's
        // viewport, which receives the click.
        const QPoint name_header(header.sectionViewportPosition(1) + 5, header.height() / 2);

        QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, name_header);
        QCOMPARE(ColumnTexts(*viewer->table, 1), (QStringList{"Abel, Anna", "Bela, Anna", "Cecil, Anna"}));
        QCOMPARE(header.sortIndicatorSection(), 1);
        QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, name_header);
        QCOMPARE(ColumnTexts(*viewer->table, 1), (QStringList{"Cecil, Anna", "Bela, Anna", "Abel, Anna"}));
        QCOMPARE(header.sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // The last of 1,200 records is shown whole, the rows a line high, and
    // the sex and the notes have columns of their own.
    void cellsAreShownWholeInRowsOfALine()
    {
        const QString path = folder_.filePath(QStringLiteral("clients3000.aaf"));
        QByteArray text;
        for (int chart = 1; chart <= 1200; ++chart)
            text += "#A93:Doe,Jane,F,15.03.1980g,12:30,Praha,CZ\r\n#B93:*,50N05,14E25,1he00,0\r\n"
                    "#ZNA:first visit\r\n\r\n";
        WriteBytes(path, text);
        ChartViewer *viewer = OpenViewer(path);
        QTRY_COMPARE(viewer->table->model()->rowCount(), 1200);
        QTableView &table = *viewer->table;
        const QAbstractItemModel &model = *table.model();
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Sex"));
        QCOMPARE(model.headerData(11, Qt::Horizontal).toString(), QStringLiteral("Notes"));
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("F"));
        QCOMPARE(model.index(0, 11).data().toString(), QStringLiteral("#ZNA:first visit"));
        const QString last = model.index(1199, 0).data().toString();
        QCOMPARE(last, QStringLiteral("clients3000.aaf #1200"));
        QVERIFY2(table.fontMetrics().horizontalAdvance(last) < table.columnWidth(0), qPrintable(last));
        QVERIFY(table.rowHeight(0) <= table.fontMetrics().height() + 6);
        QVERIFY(table.rowHeight(0) >= table.fontMetrics().height());
    }

    void unreadableInputShowsTheReason()
    {
        const QString path = folder_.filePath(QStringLiteral("broken.aaf"));
        WriteBytes(path, "no AAF database at all");
        ChartViewer *viewer = OpenViewer(path);
        // The viewer opens even when nothing could be read: the title counts 0 charts and the note
        // takes over the reason.
        QTRY_COMPARE(viewer->windowTitle(), QStringLiteral("broken.aaf: 0 charts"));
        QCOMPARE(viewer->note->text(), QStringLiteral("Passed over %1: not an AAF database").arg(path));
        QCOMPARE(viewer->table->model()->rowCount(), 0);
    }

private:
    // Takes the short way through the session, without showing the window. Row 0 is the given path
    // only while the list was empty before, as it is after init.
    ChartViewer *OpenViewer(const QString &path)
    {
        window_->AddFiles({path});
        window_->file_list->setCurrentRow(0);
        window_->session().ViewSelectedEntry();
        return Viewer();
    }

    ChartViewer *Viewer() const
    {
        const QList<ChartViewer *> viewers = window_->findChildren<ChartViewer *>();
        return viewers.size() == 1 ? viewers.first() : nullptr;
    }

    QTemporaryDir settings_folder_;
    QTemporaryDir folder_;
    std::unique_ptr<MainWindow> window_;
};

// The class is defined in a source file, so the moc output for Q_OBJECT has to be included below
// it.
QTEST_MAIN(ChartViewerTest)
#include "chart_viewer_test.moc"
