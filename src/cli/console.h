#pragma once
// What the command line exchanges with the system's console, one source per
// system (console_posix.cpp, console_windows.cpp). Paths are UTF-8 in the
// program on Windows (see files.h), so there the console is told to
// show UTF-8; on POSIX its bytes go out as they are.

// From now on the console shows what the program writes as UTF-8.
void ShowConsoleTextAsUtf8();

// From now on standard output takes its bytes as they are: Windows would
// otherwise put a CR before every LF, CSV's own CR LF ends included.
void WriteStandardOutputAsBytes();

// Whether standard error is a terminal.
bool StandardErrorIsTerminal();
