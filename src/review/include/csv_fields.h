#pragma once
// The fields of the CSV texts the review writes for spreadsheets (the
// findings report, the chart listing): RFC 4180, lines ending in CR LF.

#include <string>
#include <string_view>

// A CSV field, quoted when it holds a comma, a quote or a line break, its
// quotes doubled.
void AppendCsvField(std::string &line, std::string_view field);

// The fields, separated by commas, and the line end.
template <typename Fields>
void AppendCsvLine(std::string &text, const Fields &fields)
{
    bool first = true;
    for (const auto &field : fields) {
        if (!first)
            text += ',';
        first = false;
        AppendCsvField(text, field);
    }
    text += "\r\n";
}
