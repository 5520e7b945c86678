#include "aaf/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

char *WriteDecimal(char *out, long long value)
{
    return std::to_chars(out, out + 24, value).ptr;
}

char *WriteTwoDigit(char *out, long long value)
{
    if (value >= 0 && value <= 9)
        *out++ = '0';
    return WriteDecimal(out, value);
}

char *WriteGeneral(char *out, double value, int precision)
{
    // to_chars with a precision is specified as printf's %g in the C locale.
    return std::to_chars(out, out + 32, value, std::chars_format::general, precision).ptr;
}

double ReadDecimalNumber(const char *text)
{
    const char *p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // from_chars takes no sign of its own after ours, and no leading "+".
    if (*p == '+' || *p == '-')
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
        // strtod gives HUGE_VAL on overflow and a value near 0 on underflow.
        bool tiny = false;
        for (const char *q = p; q < result.ptr; ++q)
            if (*q == 'e' || *q == 'E') {
                tiny = q[1] == '-';
                break;
            }
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}
