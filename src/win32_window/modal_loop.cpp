/*
 * Keeps the caller waiting in a nested message loop that watches a flag owned by the box, whose
 * own message handling clears it, and centres a box by comparing window rectangles.
 */
#include "modal_loop.h"

#include "main_window.h"

void ShowModalBox(HWND owner, HWND box, HWND focus, bool &showing)
{
    EnableWindow(owner, FALSE);
    showing = true;
    ShowWindow(box, SW_SHOW);
    SetFocus(focus);
    MSG message;
    while (showing) {
        if (!GetMessageW(&message, nullptr, 0, 0)) {
            // Ending the program: the main loop must see the quit too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        DispatchWindowMessage(message);
    }
    showing = false;
    // Enabled before the box is hidden: Windows passes activation on when the active window
    // disappears, and would skip a disabled owner.
    EnableWindow(owner, TRUE);
    ShowWindow(box, SW_HIDE);
    SetActiveWindow(owner);
}

void CentreOver(HWND box, HWND owner)
{
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner)
        GetWindowRect(owner, &area);
    RECT outer = {};
    GetWindowRect(box, &outer);
    SetWindowPos(box, nullptr, (area.left + area.right - (outer.right - outer.left)) / 2,
                 (area.top + area.bottom - (outer.bottom - outer.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
