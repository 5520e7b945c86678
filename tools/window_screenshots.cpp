// Saves pictures of the main window, the About box and the findings dialog
// for the documentation:
//   window_screenshots <folder>
// Run with QT_QPA_PLATFORM=offscreen; the pictures are drawn as on a screen
// at 100 % scale.

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QTextStream>

#include "about_box.h"
#include "findings_dialog.h"
#include "main_window.h"
#include "sample_findings.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    if (argc != 2) {
        QTextStream(stderr) << "usage: window_screenshots <folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    MainWindow window;
    window.AddFiles({QStringLiteral("/home/ilse/charts/clients.aaf"),
                     QStringLiteral("/home/ilse/charts/family.qck"),
                     QStringLiteral("/home/ilse/charts/Talmiron/anna_novak.hor"),
                     QStringLiteral("/home/ilse/charts/Talmiron/petr_svoboda.hor"),
                     QStringLiteral("/home/ilse/charts/workshop 2023.aaf")});
    window.file_list->setCurrentRow(1);
    window.show();
    AboutBox about;
    about.show();
    const RunFindings findings = SampleFindings("/home/ilse/charts/");
    FindingsDialog details(findings);
    details.show();
    QApplication::processEvents();

    const bool saved = window.grab().save(folder + QStringLiteral("/main-window.png")) &&
                       about.grab().save(folder + QStringLiteral("/about-box.png")) &&
                       details.grab().save(folder + QStringLiteral("/findings-details.png"));
    return saved ? 0 : 1;
}
