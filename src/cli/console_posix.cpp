#include "console.h"

#include <unistd.h>

std::vector<std::string> ArgumentsAsText(int argc, char **argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void ShowConsoleTextAsUtf8() {}

void WriteStandardOutputAsBytes() {}

bool StandardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}
