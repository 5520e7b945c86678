// A Qt generic plugin that the package test loads into the packaged kelmora
// (QT_PLUGIN_PATH, QT_QPA_GENERIC_PLUGINS=kelmoralistprobe): once the event
// loop runs, it prints the entries of the main window's list, one a line, and
// ends the program. So the program is checked as installed, with no hook of
// its own for tests.

#include <QApplication>
#include <QGenericPlugin>
#include <QListWidget>
#include <QTimer>

#include <cstdio>

namespace {

void PrintListAndQuit()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const QListWidget *list = window->isVisible() ? window->findChild<QListWidget *>() : nullptr;
        for (int row = 0; list != nullptr && row < list->count(); ++row)
            std::printf("%s\n", list->item(row)->text().toUtf8().constData());
    }
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

}  // namespace

class ListProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "list_probe.json")

public:
    // Made while the application starts, before the window exists; the
    // application owns what it returns.
    QObject *create(const QString &, const QString &) override
    {
        auto *probe = new QObject;
        QTimer::singleShot(0, probe, PrintListAndQuit);
        return probe;
    }
};

#include "list_probe.moc"
