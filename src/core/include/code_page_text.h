#pragma once
// Texts of a code page shown as UTF-8, as reports and the chart listing
// show them.

#include <string>
#include <string_view>

#include "code_page.h"

// Appends the UTF-8 form of a text of the code page.
void AppendUtf8FromCodePage(std::string &utf8, std::string_view text, const UpperHalf &page);

std::string Utf8FromCodePage(std::string_view text, const UpperHalf &page);
