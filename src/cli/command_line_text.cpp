/*
 * Takes the arguments from the system's wide command line on Windows and from argv elsewhere.
 */
#include "command_line_text.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "wide_text.h"
#endif

std::vector<std::string> ArgumentsAsText(int argc, char **argv)
{
#ifdef _WIN32
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 0; i < count; ++i)
            arguments.push_back(Utf8FromWide(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    // On Windows this is reached only when the split returned null, so argv serves as the
    // fallback.
    return std::vector<std::string>(argv, argv + argc);
}

void ShowConsoleTextAsUtf8()
{
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
#endif
}
