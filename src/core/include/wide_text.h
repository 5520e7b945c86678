#pragma once
// Windows takes file names and window texts as UTF-16; the program holds
// every text it passes to the system as UTF-8, so that any name can be
// handled whatever the user's code page. For the Windows sources only.

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
