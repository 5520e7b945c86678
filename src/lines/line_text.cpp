/*
 * Converts the text of single fields into numbers and dates.
 */
#include "line_text.h"

#include "chart.h"

double FieldNumber(std::string_view field)
{
    char scratch[64];
    CopyTextField(scratch, field);
    return ReadDecimalNumber(scratch);
}

int FieldInteger(std::string_view field)
{
    return TruncateToInt(FieldNumber(field));
}

DateParts ReadDateParts(std::string_view field)
{
    int parts[3] = {0, 0, 0};
    // "1987.6.5" gives 1987, 6 and 5; without a dot the first part takes the whole field and the
    // others read an empty one.
    for (int &part : parts) {
        const size_t dot = field.find('.');
        part = FieldInteger(field.substr(0, dot));
        field = dot == std::string_view::npos ? std::string_view() : field.substr(dot + 1);
    }
    return {parts[0], parts[1], parts[2]};
}
