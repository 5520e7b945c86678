#pragma once

#include <string>

// The Morinus file-name stem of a chart's names: ASCII letters, digits, "_"
// and spaces, each word capitalised, at most 110 characters; a stem that
// Windows keeps for a device ("Con", "Nul ", "Lpt1") gets "_" at its end.
std::string CleanFileName(const std::string &name);

// What a byte of a name becomes in a file name before the words are
// capitalised: a plain lower-case letter for a letter with diacritics, the
// byte itself for other ASCII, a space for a few separators, and '\0' for a
// byte that is dropped (punctuation, symbols, letters with no plain form).
char PlainFormOf(unsigned char byte);
