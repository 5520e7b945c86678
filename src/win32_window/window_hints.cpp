/*
 * Creates a window's tooltip control and registers single controls with it as tools.
 */
#include "window_hints.h"

#include <commctrl.h>

#include <string>

#include "encodings.h"

HWND CreateHints(HWND owner)
{
    return CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void AddHint(HWND hints, HWND owner, HWND control, const char *hint)
{
    std::wstring text = WideFromUtf8(hint);
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    // With TTF_IDISHWND, uId is the control's handle; with TTF_SUBCLASS the tooltip watches the
    // control's mouse messages itself, so the owner relays none.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}
