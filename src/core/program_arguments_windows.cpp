/*
 * Rebuilds the arguments as UTF-8 from the system's UTF-16 command line, falling back to argv.
 */
#include "files.h"

#include <windows.h>
#include <shellapi.h>

#include "encodings.h"

std::vector<std::string> ProgramArguments(int argc, char **argv)
{
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 0; i < count; ++i)
            arguments.push_back(Utf8FromWide(wide[i]));
        // One block holds the whole array, so it is freed after the copying.
        LocalFree(wide);
        return arguments;
    }
    return std::vector<std::string>(argv, argv + argc);
}
