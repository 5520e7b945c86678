#include "chart.h"

#include <charconv>
#include <cstdint>
#include <cstring>

const char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

namespace {

constexpr unsigned long long kPowersOfTen[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
    100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
    10000000000000ULL, 100000000000000ULL, 1000000000000000ULL};

// Below 2^52 every double's fraction is a multiple of a power of two no
// larger than 0.5, which the exact rounding in WriteFixedGeneral relies on.
constexpr int kLongestFixedPrecision = 15;

int DigitCount(unsigned long long value)
{
    int count = 1;
    while (count < 20 && value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

// The digits of `value`, two at a time from the right.
char *WriteUnsigned(char *out, unsigned long long value)
{
    char digits[20];
    char *const digits_end = digits + sizeof digits;
    char *first = digits_end;
    while (value >= 100) {
        const unsigned pair = static_cast<unsigned>(value % 100);
        value /= 100;
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * pair, 2);
    }
    if (value >= 10) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * value, 2);
    } else {
        *--first = static_cast<char>('0' + value);
    }
    const size_t count = static_cast<size_t>(digits_end - first);
    std::memcpy(out, first, count);
    return out + count;
}

// Exactly `count` digits of `value`, with leading zeros, two at a time from
// the right; in 32 bits where the value fits, which divides faster.
template <class Unsigned>
char *WriteDigitPairs(char *out, Unsigned value, int count)
{
    int position = count;
    while (position >= 2) {
        position -= 2;
        std::memcpy(out + position, kDigitPairs + 2 * (value % 100), 2);
        value /= 100;
    }
    if (position == 1)
        out[0] = static_cast<char>('0' + value % 10);
    return out + count;
}

char *WriteZeroPadded(char *out, unsigned long long value, int count)
{
    if (value <= 0xFFFFFFFFULL)
        return WriteDigitPairs(out, static_cast<uint32_t>(value), count);
    return WriteDigitPairs(out, value, count);
}

// printf's "%.<precision>g" for a value from 1 to below 10^precision, which
// it writes without exponent: the value times 10^(fraction digits) rounded
// to the nearest integer, ties to even, as printf rounds the exact binary
// value. fma gives the product's rounding error, so the rounding is exact.
// False, with nothing written, for the values the general path must take:
// others, and those that round up to one digit more.
bool WriteFixedGeneral(char *&out, double value, int precision)
{
    if (precision < 1 || precision > kLongestFixedPrecision)
        return false;
    const double magnitude = std::fabs(value);
    // NaN fails both comparisons.
    if (!(magnitude >= 1.0 && magnitude < static_cast<double>(kPowersOfTen[precision])))
        return false;
    const int integer_digits = DigitCount(static_cast<unsigned long long>(magnitude));
    const int fraction_digits = precision - integer_digits;
    const double scale = static_cast<double>(kPowersOfTen[fraction_digits]);
    const double product = magnitude * scale;
    // The product is below 2^52: its whole part and fraction are exact, and
    // a half is representable, so rounding the product never carries it
    // across a half. Only an exact half needs the product's rounding error.
    auto digits = static_cast<unsigned long long>(product);
    const double fraction = product - static_cast<double>(digits);
    if (fraction > 0.5) {
        ++digits;
    } else if (fraction == 0.5) {
        const double product_error = std::fma(magnitude, scale, -product);
        if (product_error > 0.0 || (product_error == 0.0 && (digits & 1) != 0))
            ++digits;
    }
    if (digits >= kPowersOfTen[precision])
        return false;

    // The rounded value has exactly `precision` digits: the magnitude is at
    // least 10^(integer digits - 1), and a round-up to 10^precision returned
    // above. Written out whole, they split without dividing.
    char all_digits[kLongestFixedPrecision];
    WriteZeroPadded(all_digits, digits, precision);
    if (value < 0.0)
        *out++ = '-';
    std::memcpy(out, all_digits, static_cast<size_t>(integer_digits));
    out += integer_digits;
    // %g drops the trailing zeros of the fraction, and the point with them.
    int end = precision;
    while (end > integer_digits && all_digits[end - 1] == '0')
        --end;
    if (end > integer_digits) {
        *out++ = '.';
        std::memcpy(out, all_digits + integer_digits, static_cast<size_t>(end - integer_digits));
        out += end - integer_digits;
    }
    return true;
}

// Plain decimals of at most 15 digits without exponent, as the Julian days
// of AAF records are written: the digits form an exact integer and 10^k is
// exact, so one division gives the correctly rounded value from_chars gives.
// False for any other text.
bool ReadShortDecimal(const char *text, double &value)
{
    constexpr int kMostDigits = 15;
    unsigned long long digits = 0;
    int digit_count = 0;
    int fraction_digits = 0;
    bool in_fraction = false;
    const char *p = text;
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++digit_count > kMostDigits)
                return false;
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
            fraction_digits += in_fraction ? 1 : 0;
        } else if (*p == '.' && !in_fraction) {
            in_fraction = true;
        } else {
            break;
        }
    }
    if (digit_count == 0 || *p == 'e' || *p == 'E')
        return false;
    value = static_cast<double>(digits) / static_cast<double>(kPowersOfTen[fraction_digits]);
    return true;
}

}  // namespace

char *WriteDecimal(char *out, long long value)
{
    auto magnitude = static_cast<unsigned long long>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0ULL - magnitude;
    }
    return WriteUnsigned(out, magnitude);
}

char *WriteGeneral(char *out, double value, int precision)
{
    if (value == 0.0) {
        if (std::signbit(value))
            *out++ = '-';
        *out++ = '0';
        return out;
    }
    if (WriteFixedGeneral(out, value, precision))
        return out;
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
    if (ReadShortDecimal(p, value))
        return negative ? -value : value;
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
