#pragma once

#include <string>

// The Morinus file-name stem of a chart's names: ASCII letters, digits, "_"
// and spaces, each word capitalised, at most 110 characters; a stem that
// Windows keeps for a device ("Con", "Nul ", "Lpt1") gets "_" at its end.
std::string CleanFileName(const std::string &name);
