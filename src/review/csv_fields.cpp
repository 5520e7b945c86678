#include "review.h"

namespace {

// Whether the field holds a comma, a quote or a line break: a pass without
// an early exit, which the compiler turns into a few wide compares.
bool NeedsQuotes(std::string_view field)
{
    bool special = false;
    for (const char c : field)
        special |= (c == ',') | (c == '"') | (c == '\r') | (c == '\n');
    return special;
}

}  // namespace

void AppendCsvField(std::string &line, std::string_view field)
{
    if (!NeedsQuotes(field)) {
        line += field;
        return;
    }
    line += '"';
    for (size_t quote; (quote = field.find('"')) != std::string_view::npos; field.remove_prefix(quote + 1))
        line.append(field.substr(0, quote + 1)).append(1, '"');
    line += field;
    line += '"';
}
