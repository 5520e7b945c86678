/*
 * Switches console output settings through Win32 and the C runtime.
 */
#include "console.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>

void ShowConsoleTextAsUtf8()
{
    SetConsoleOutputCP(CP_UTF8);
}

void WriteStandardOutputAsBytes()
{
    // Flushed first, so text buffered earlier still goes out in the old mode.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

bool StandardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}
