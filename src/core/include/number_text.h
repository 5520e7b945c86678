#pragma once
// Number to text and back, the same on every desktop locale: the window's
// toolkit sets the process locale from the desktop, and printf or strtod would
// then write and read decimal commas.
//
// The writers append to `out` and return the position after the last byte
// written; they write no NUL. Callers size their buffers for the longest field.

#include <climits>
#include <cmath>
#include <cstring>

// Truncates toward zero; NaN gives 0 and values beyond int saturate, so a wild
// value can never make the conversion undefined. Inline: every writer splits
// its angles and times with it.
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

// Plain decimal with its minus sign: at most 11 bytes.
char *WriteDecimal(char *out, long long value);

// "00" to "99", two bytes per value.
extern const char kDigitPairs[201];

// The two-digit form: one leading "0" for 0 to 9, all digits for larger
// values, plain decimal with its minus sign for negative ones. Inline: a
// record writes a dozen of them, nearly all from 0 to 99.
inline char *WriteTwoDigit(char *out, long long value)
{
    if (value >= 0 && value <= 99) {
        std::memcpy(out, kDigitPairs + 2 * value, 2);
        return out + 2;
    }
    return WriteDecimal(out, value);
}

// The four year digits of the AAF, QCK and NUM date fields: thousands,
// hundreds, tens and units of the absolute year, without a sign. A year
// beyond 9999 either way is written as 9999, the widest the field holds.
inline char *WriteFourDigitYear(char *out, int year)
{
    const int absolute = year < -9999 || year > 9999 ? 9999 : (year < 0 ? -year : year);
    out[0] = static_cast<char>('0' + absolute / 1000);
    out[1] = static_cast<char>('0' + absolute % 1000 / 100);
    out[2] = static_cast<char>('0' + absolute % 100 / 10);
    out[3] = static_cast<char>('0' + absolute % 10);
    return out + 4;
}

// printf's "%.<precision>g" in the C locale: at most 32 bytes.
char *WriteGeneral(char *out, double value, int precision);

// The standard decimal text-to-number conversion in the C locale: leading
// blanks, an optional sign, digits with "." as decimal point, an optional
// exponent; it stops at the first byte that cannot continue the number and
// gives 0.0 when there is none. `text` is NUL-terminated.
double ReadDecimalNumber(const char *text);
