/*
 * Pins down how numbers are split, written and read as text: sexagesimal parts, whole numbers,
 * general floating-point form and decimal input. Small helpers run a writer into a local buffer
 * and return a string for the cases to compare. Hand-picked rows cover the edges, while loops over
 * pseudo-random values hold the writer against std::to_chars and the reader against
 * std::from_chars. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "chart.h"

namespace {

struct SplitCase {
    double value;
    int units, minutes, seconds;
};

// Rounding has to come first so that a carry reaches the top: 13.99999 is 50399.964 seconds, which
// rounds to 50400 and splits into 14, 0, 0. The last row wants the units to stop at the largest
// 32-bit int.
TEST(SplitSexagesimal, RoundsToTheNearestSecondBeforeCutting)
{
    const SplitCase cases[] = {
        {14.5, 14, 30, 0},
        {13.99999, 14, 0, 0},
        {10 + 20 / 60.0 + 0.4 / 3600, 10, 20, 0},
        {10 + 20 / 60.0 + 0.6 / 3600, 10, 20, 1},
        {46 + 59 / 60.0 + 40 / 3600.0, 46, 59, 40},
        {20.125, 20, 7, 30},
        {14 + 25 / 60.0, 14, 25, 0},
        {0.0, 0, 0, 0},
        {1e300, 2147483647, 0, 0},
    };
    for (const SplitCase &c : cases) {
        const Sexagesimal parts = SplitSexagesimal(c.value);
        EXPECT_EQ(parts.units, c.units) << c.value;
        // For 1e300 the units sit at their limit and the remainder means nothing, so the two zeros
        // in that row are not compared.
        if (c.value < 1e9) {
            EXPECT_EQ(parts.minutes, c.minutes) << c.value;
            EXPECT_EQ(parts.seconds, c.seconds) << c.value;
        }
    }
}

// The string takes its extent from the writer's return value, so no terminating null is needed.
// The longest 64-bit number has 20 characters with its sign, which fits the buffer.
std::string Two(long long value)
{
    char buffer[32];
    return std::string(buffer, WriteTwoDigit(buffer, value));
}

std::string General(double value, int precision)
{
    char buffer[40];
    return std::string(buffer, WriteGeneral(buffer, value, precision));
}

TEST(NumberText, TwoDigitForm)
{
    EXPECT_EQ(Two(0), "00");
    EXPECT_EQ(Two(7), "07");
    EXPECT_EQ(Two(19), "19");
    EXPECT_EQ(Two(122), "122");
    EXPECT_EQ(Two(-3), "-3");
}

// Precision counts significant digits: 2444239.123456789 spends 7 of its 13 on the whole part and
// keeps six decimals. Trailing zeros are dropped, and the exponent form starts once the decimal
// exponent reaches the precision, as with 123456789 (exponent 8) at precision 8.
TEST(NumberText, GeneralFormatMatchesPrintf)
{
    EXPECT_EQ(General(2441016.0625, 13), "2441016.0625");
    EXPECT_EQ(General(2451545.0, 13), "2451545");
    EXPECT_EQ(General(2444239.123456789, 13), "2444239.123457");
    EXPECT_EQ(General(1e20, 13), "1e+20");
    EXPECT_EQ(General(20 + 7 / 60.0, 8), "20.116667");
    EXPECT_EQ(General(-1.0, 8), "-1");
    EXPECT_EQ(General(0.0, 8), "0");
    EXPECT_EQ(General(123456789.0, 8), "1.2345679e+08");
}

TEST(NumberText, DecimalFormsOverTheWholeRange)
{
    // The smallest value is spelled as a subtraction because 9223372036854775808 does not fit a
    // long long literal. It would also expose a writer that negates its argument, since that
    // overflows here.
    const struct {
        long long value;
        const char *decimal;
        const char *two_digit;
    } cases[] = {
        {0, "0", "00"},
        {9, "9", "09"},
        {10, "10", "10"},
        {99, "99", "99"},
        {100, "100", "100"},
        {-7, "-7", "-7"},
        {2147483647, "2147483647", "2147483647"},
        {-9223372036854775807LL - 1, "-9223372036854775808", "-9223372036854775808"},
        {9223372036854775807LL, "9223372036854775807", "9223372036854775807"},
    };
    for (const auto &c : cases) {
        char buffer[32];
        EXPECT_EQ(std::string(buffer, WriteDecimal(buffer, c.value)), c.decimal);
        EXPECT_EQ(Two(c.value), c.two_digit);
    }
}

// Ties are rounded to even on the exact binary value, and a rounding that
// gains a digit switches to the exponent form, as printf does.
TEST(NumberText, GeneralFormRoundsAtTheLastDigitLikePrintf)
{
    // 9.999999996 gains a digit too, but its exponent becomes 1, still below 8, so it stays plain.
    const struct {
        double value;
        int precision;
        const char *text;
    } cases[] = {
        {2.5, 1, "2"},
        {3.5, 1, "4"},
        {1.25, 2, "1.2"},
        {1.375, 3, "1.38"},
        {1.35, 2, "1.4"},     // stored a little above 1.35
        {1.15, 2, "1.1"},     // stored a little below 1.15
        {99999999.5, 8, "1e+08"},
        {9.999999996, 8, "10"},
        {-52.5, 8, "-52.5"},
        {23.99999999, 8, "24"},
        {4503599627370495.5, 15, "4.5035996273705e+15"},
        {-0.0, 8, "-0"},
        {0.25, 8, "0.25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(General(c.value, c.precision), c.text) << c.value << " " << c.precision;
}

TEST(NumberText, GeneralFormAgreesWithToCharsOnManyValues)
{
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Short binary fractions give exact ties such as 2.5, decimals give everyday input, and
        // 53-bit integers scaled by a power of two fill the whole mantissa.
        const double values[] = {
            std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 20)),
            static_cast<double>(random() % 100000000) / std::pow(10.0, static_cast<double>(random() % 10)),
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 100),
        };
        for (const double magnitude : values) {
            // The neighbour one step nearer zero turns an exact tie into a value just below it,
            // which must round down.
            for (const double value : {magnitude, -magnitude, std::nextafter(magnitude, 0.0)}) {
                for (const int precision : {1, 8, 13, 15, 17}) {
                    char expected[40];
                    char *end = std::to_chars(expected, expected + sizeof expected, value,
                                                    std::chars_format::general, precision).ptr;
                    ASSERT_EQ(General(value, precision), std::string(expected, end))
                        << value << " " << precision;
                }
            }
        }
    }
}

TEST(NumberText, ReadDecimalNumberLikeStrtodInTheCLocale)
{
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("2441016.0625,"), 2441016.0625);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("  -12.5e1x"), -125.0);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("+3"), 3.0);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("*"), 0.0);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber(""), 0.0);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("2441016,0625"), 2441016.0);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("1e-400"), 0.0);
}

// Plain decimals take a shorter road than from_chars; the value must be the
// same to the last bit, with and without a fraction, up to and past the
// digits a double holds.
TEST(NumberText, ReadDecimalNumberGivesTheCorrectlyRoundedValue)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"0.1", 0.1},
        {"2451545.", 2451545.0},
        {".5", 0.5},
        {"123456789012345", 123456789012345.0},
        {"1234567890.12345", 1234567890.12345},
        {"1234567890123456789", 1234567890123456789.0},
        {"9007199254740993", 9007199254740992.0},
        {"2e3", 2000.0},
        {"7e", 7.0},
        {"-0.0", -0.0},
    };
    for (const auto &c : cases) {
        const double read = ReadDecimalNumber(c.text);
        EXPECT_EQ(read, c.value) << c.text;
        // Equality treats -0.0 and 0.0 as the same, so the sign needs its own check.
        EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << c.text;
    }

    std::mt19937_64 random(977);
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        const int whole_digits = static_cast<int>(random() % 12);
        const int fraction_digits = static_cast<int>(random() % 12);
        for (int k = 0; k < whole_digits; ++k)
            text += static_cast<char>('0' + random() % 10);
        text += '.';
        for (int k = 0; k < fraction_digits; ++k)
            text += static_cast<char>('0' + random() % 10);
        // When both digit counts are 0 the text is a lone point. from_chars then fails and leaves
        // this zero in place, which is also what the reader must return.
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(ReadDecimalNumber(text.c_str()), expected) << text;
    }
}

}  // namespace
