#pragma once
// What the CSV and NUM lines write alike.

#include <cstring>
#include <string_view>

inline char *WriteText(char *out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}
