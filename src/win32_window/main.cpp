// Kelmora's window program on Windows: the main window and the About box.

#include <windows.h>
#include <ole2.h>

#include <exception>
#include <new>

#include "about_box.h"
#include "main_window.h"
#include "files.h"
#include "user_texts.h"
#include "encodings.h"

namespace {

int ShowStartFailure(const char *reason)
{
    MessageBoxW(nullptr, WideFromUtf8(reason).c_str(), L"Kelmora", MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command)
{
    // The About picture is read through OLE.
    if (FAILED(OleInitialize(nullptr)))
        return ShowStartFailure(message_text::kWindowCannotStartWithoutOle);
    int status = 0;
    try {
        MainWindow window;
        AboutBox about_box;
        window.SetAboutBox(&about_box);
        // wWinMain has no narrow argv: the arguments come from the wide command line.
        window.session().StartWith(ProgramArguments(0, nullptr));
        window.Show(show_command);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchWindowMessage(message);
        status = static_cast<int>(message.wParam);
    } catch (const std::bad_alloc &) {
        // A store cannot allocate its first text block.
        status = ShowStartFailure(message_text::kWindowCannotStartForMemory);
    } catch (const std::exception &error) {
        status = ShowStartFailure(error.what());
    }
    OleUninitialize();
    return status;
}
