#pragma once
// The message loop of a modal box: the program's messages go on while the
// box is shown, and its owner takes no input meanwhile.

#include <windows.h>

// Shows `box` with `owner` disabled and the focus on `focus`, and handles
// messages until the box clears `showing`; then hides it. A quit message
// ends the loop and is left for the main loop.
void ShowModalBox(HWND owner, HWND box, HWND focus, bool &showing);

// Places `box` centred over `owner`, or on the screen when there is none.
void CentreOver(HWND box, HWND owner);
