// Saves pictures of the main window, the About box, the findings dialog and
// the chart viewer for the documentation:
//   window_screenshots <folder>
// Run with QT_QPA_PLATFORM=offscreen; the pictures are drawn as on a screen
// at 100 % scale. The main window is shown as a run of its files leaves it,
// with settings of its own, not the user's.

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <QTableView>

#include "about_box.h"
#include "chart_viewer.h"
#include "findings_dialog.h"
#include "main_window.h"
#include "sample_findings.h"
#include "screenshot_charts.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    if (argc != 2) {
        QTextStream(stderr) << "usage: window_screenshots <folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir settings_folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_folder.path());
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmora"), QStringLiteral("Kelmora"))
        .setValue(QStringLiteral("OutputFolder"), QStringLiteral("/home/ilse/Documents/Kelmora"));

    MainWindow window;
    window.AddFiles({QStringLiteral("/home/ilse/charts/clients.aaf"),
                     QStringLiteral("/home/ilse/charts/family.qck"),
                     QStringLiteral("/home/ilse/charts/Talmiron/anna_novak.hor"),
                     QStringLiteral("/home/ilse/charts/Talmiron/petr_svoboda.hor"),
                     QStringLiteral("/home/ilse/charts/workshop 2023.aaf")});
    window.file_list->setCurrentRow(1);
    // The list's chart files are Talmiron ones, and a run of them is over:
    // what the session shows once it has read them and run.
    window.talmiron_note->show();
    window.chart_counter->setText(QStringLiteral("3,012"));
    window.progress_bar->setValue(1000);
    window.show();
    AboutBox about;
    about.show();
    const RunFindings findings = SampleFindings("/home/ilse/charts/");
    FindingsDialog details(findings);
    details.show();
    QApplication::processEvents();

    bool saved = window.grab().save(folder + QStringLiteral("/main-window.png")) &&
                 about.grab().save(folder + QStringLiteral("/about-box.png")) &&
                 details.grab().save(folder + QStringLiteral("/findings-details.png"));

    // The viewer of a database written for it, sorted by date; the database
    // is removed once it has been read.
    const QString clients = folder + QStringLiteral("/clients.aaf");
    if (!screenshot_charts::WriteClients(QFile::encodeName(clients).toStdString()))
        return 1;
    auto *viewer = new ChartViewer(&window, QFile::encodeName(clients).toStdString(), ListingSettings{1250});
    viewer->show();
    while (viewer->session().reading())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QFile::remove(clients);
    emit viewer->table->horizontalHeader()->sectionClicked(static_cast<int>(ListingColumn::Date));
    QApplication::processEvents();
    saved = saved && viewer->grab().save(folder + QStringLiteral("/chart-viewer.png"));
    return saved ? 0 : 1;
}
