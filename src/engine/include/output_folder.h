#pragma once
// The folder the window writes into: the one the user chose, or by default
// the folder of the program, as users of the original expect, or, where that
// folder cannot be written (an installed program), the sub-folder "Kelmora"
// of the user's documents folder.

#include <string>

#include "result.h"

// The default folder; nothing is made yet.
std::string DefaultOutputFolder(const std::string &program_folder, const std::string &documents_folder);

// Makes `folder` with the parents it lacks (a documents folder that is
// missing too) when it is not there; the system's reason where it cannot.
Result MakeOutputFolder(const std::string &folder);
