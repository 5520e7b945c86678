/*
 * Copies argv as it stands, program name first, into owned strings.
 */
#include "files.h"

std::vector<std::string> ProgramArguments(int argc, char **argv)
{
    return std::vector<std::string>(argv, argv + argc);
}
