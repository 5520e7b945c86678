#pragma once
// What the CSV and NUM lines write alike.

#include <algorithm>
#include <cstring>
#include <string_view>

inline char *WriteText(char *out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The fields of a line read back in order: each up to the next comma, the
// last one up to the line end.
class LineFields {
public:
    // The line up to its first CR or LF. Two searches for one byte each:
    // find_first_of would look each byte up in the set with a call of its own.
    explicit LineFields(std::string_view line) : rest_(line.substr(0, std::min(line.find('\r'), line.find('\n'))))
    {
    }

    // The next field; empty once the line is used up.
    std::string_view Next()
    {
        const size_t comma = rest_.find(',');
        const std::string_view field = rest_.substr(0, comma);
        rest_ = comma == std::string_view::npos ? std::string_view() : rest_.substr(comma + 1);
        return field;
    }

    // The rest of the line, commas and all.
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

// A number field read as the standard conversion reads it.
double FieldNumber(std::string_view field);
int FieldInteger(std::string_view field);

// The three numbers of a date field, separated by ".", in the order written.
struct DateParts {
    int first;
    int second;
    int third;
};
DateParts ReadDateParts(std::string_view field);
