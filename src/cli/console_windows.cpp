#include "console.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "wide_text.h"

std::vector<std::string> ArgumentsAsText(int argc, char **argv)
{
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 0; i < count; ++i)
            arguments.push_back(Utf8FromWide(wide[i]));
        LocalFree(wide);
        return arguments;
    }
    return std::vector<std::string>(argv, argv + argc);
}

void ShowConsoleTextAsUtf8()
{
    SetConsoleOutputCP(CP_UTF8);
}

void WriteStandardOutputAsBytes()
{
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

bool StandardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}
