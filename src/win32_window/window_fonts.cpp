#include "window_fonts.h"

HFONT WindowFont(const wchar_t *face, int pixel_height, FontStyle style)
{
    // A negative height asks for the height of the characters themselves.
    return CreateFontW(-pixel_height, 0, 0, 0, style == FontStyle::Bold ? FW_BOLD : FW_NORMAL,
                       style == FontStyle::Italic, FALSE, FALSE, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

void SetClientSize(HWND window, int width, int height, UINT dpi)
{
    RECT frame = {0, 0, width, height};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, flags);
    // Where the frame drawn differs from the one computed for `dpi`, as when
    // the system draws frames at its own DPI, the difference is made good.
    RECT client = {};
    GetClientRect(window, &client);
    if (client.right != width || client.bottom != height) {
        RECT outer = {};
        GetWindowRect(window, &outer);
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + width - client.right,
                     outer.bottom - outer.top + height - client.bottom, flags);
    }
}

POINT FrameAround(HWND window, int width, int height)
{
    RECT outer = {};
    RECT client = {};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    return {outer.right - outer.left - client.right + width, outer.bottom - outer.top - client.bottom + height};
}

void DrawWrappedText(HDC device, const std::wstring &text, const RECT &frame)
{
    TEXTMETRICW metrics = {};
    GetTextMetricsW(device, &metrics);
    const int width = frame.right - frame.left;
    int top = frame.top;
    size_t start = 0;
    while (start < text.size()) {
        // The longest run of whole words from `start` that fits; a word
        // longer than the line stands alone.
        size_t end = text.find(L' ', start);
        end = end == std::wstring::npos ? text.size() : end;
        for (size_t next = end; next < text.size();) {
            size_t after = text.find(L' ', next + 1);
            after = after == std::wstring::npos ? text.size() : after;
            SIZE size = {};
            GetTextExtentPoint32W(device, text.c_str() + start, static_cast<int>(after - start), &size);
            if (size.cx > width)
                break;
            end = after;
            next = after;
        }
        TextOutW(device, frame.left, top, text.c_str() + start, static_cast<int>(end - start));
        top += metrics.tmHeight;
        start = end < text.size() ? end + 1 : end;
    }
}
