#pragma once
// The arguments a program was started with, as the file layer's text, one
// source per system (program_arguments_posix.cpp, program_arguments_windows.cpp).
// On Windows argv holds them in the ANSI code page, which cannot name every
// file, so there they are taken from the wide command line as UTF-8; on
// POSIX they are argv's bytes as they are.

#include <string>
#include <vector>

// The program's own name first. A program without a narrow argv (wWinMain)
// passes 0 and null.
std::vector<std::string> ProgramArguments(int argc, char **argv);
