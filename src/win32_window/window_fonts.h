#pragma once
// The windows' fonts and sizes, given in pixels of the monitor: the caller
// scales them with the layout. Where Arial is not installed the system takes
// the face it maps Arial to.

#include <windows.h>

#include <string>

enum class FontStyle { Regular, Italic, Bold };

HFONT WindowFont(const wchar_t *face, int pixel_height, FontStyle style);

inline HFONT ArialFont(int pixel_height, FontStyle style)
{
    return WindowFont(L"Arial", pixel_height, style);
}

// Sizes a window so that its client area is `width` x `height`, whatever
// frame the system draws around it at `dpi`.
void SetClientSize(HWND window, int width, int height, UINT dpi);

// The size of the window whose client area is `width` x `height`, by the
// frame it has now: the system may draw frames at another DPI than the one
// the window's controls are laid out for.
POINT FrameAround(HWND window, int width, int height);

// Draws `text` in the selected font from the top left of `frame`, broken
// into lines at blanks so that each line without its last blank fits.
void DrawWrappedText(HDC device, const std::wstring &text, const RECT &frame);
