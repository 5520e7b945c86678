#pragma once
// The tooltips of a window's controls: one tooltip control per window, a
// tool for each control that has a hint.

#include <windows.h>

// The tooltip control of `owner`'s controls.
HWND CreateHints(HWND owner);
// Shows `hint` (UTF-8) over `control`; the tooltip control keeps a copy.
void AddHint(HWND hints, HWND owner, HWND control, const char *hint);
