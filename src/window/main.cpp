// Kelmora's window program: the main window and the About box.

#include <exception>
#include <new>

#include <QApplication>
#include <QMessageBox>

#include "about_box.h"
#include "main_window.h"
#include "files.h"
#include "user_texts.h"

namespace {

int ShowStartFailure(const QString &reason)
{
    QMessageBox::critical(nullptr, QApplication::applicationName(), reason);
    return 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Takes Qt's own options out of argc and argv; the paths stay.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    try {
        MainWindow window;
        AboutBox about_box;
        window.SetAboutBox(&about_box);
        window.session().StartWith(ProgramArguments(argc, argv));
        window.show();
        return QApplication::exec();
    } catch (const std::bad_alloc &) {
        // A store cannot allocate its first text block.
        return ShowStartFailure(QString::fromUtf8(message_text::kWindowCannotStartForMemory));
    } catch (const std::exception &error) {
        return ShowStartFailure(QString::fromLocal8Bit(error.what()));
    }
}
