#pragma once
// Texts of a code page shown as UTF-8, as reports and the chart listing
// show them.

#include <string>
#include <string_view>

#include "code_page.h"

std::string Utf8FromCodePage(std::string_view text, const UpperHalf &page);
