// Kelmora's window program on Windows: the main window and the About box.

#include <windows.h>
#include <ole2.h>

#include <exception>
#include <new>

#include "about_box.h"
#include "main_window.h"
#include "wide_text.h"

namespace {

int ShowStartFailure(const wchar_t *reason)
{
    MessageBoxW(nullptr, reason, L"Kelmora", MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command)
{
    // The About picture is read through OLE.
    if (FAILED(OleInitialize(nullptr)))
        return ShowStartFailure(L"Kelmora cannot start: OLE is not available.");
    int status = 0;
    try {
        MainWindow window;
        AboutBox about_box;
        window.SetAboutBox(&about_box);
        window.Show(show_command);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchWindowMessage(message);
        status = static_cast<int>(message.wParam);
    } catch (const std::bad_alloc &) {
        // A store cannot allocate its first text block.
        status = ShowStartFailure(L"Kelmora cannot start: there is not enough memory for its chart stores.");
    } catch (const std::exception &error) {
        status = ShowStartFailure(WideFromUtf8(error.what()).c_str());
    }
    OleUninitialize();
    return status;
}
