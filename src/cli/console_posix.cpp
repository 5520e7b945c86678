/*
 * Asks isatty about standard error; the two output settings do nothing.
 */
#include "console.h"

#include <unistd.h>

void ShowConsoleTextAsUtf8() {}

void WriteStandardOutputAsBytes() {}

bool StandardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}
