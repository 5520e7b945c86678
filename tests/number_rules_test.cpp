/*
 * Checks the number rules behind chart texts: splitting a decimal value into units, minutes and
 * seconds, writing numbers and reading them back. Two and General wrap the buffer writers so that
 * results compare as strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "aaf/number_text.h"
#include "aaf/sexagesimal.h"

namespace {

struct SplitCase {
    double value;
    int units, minutes, seconds;
};

TEST(SplitSexagesimal, RoundsToTheNearestSecondBeforeCutting)
{
    // 13.99999 lies 0.036 seconds below 14, so rounding first gives 14 0 0 where cutting first
    // would give 13 59 59. 1e300 is held at the largest int.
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
        // For the huge value the units alone are compared.
        if (c.value < 1e9) {
            EXPECT_EQ(parts.minutes, c.minutes) << c.value;
            EXPECT_EQ(parts.seconds, c.seconds) << c.value;
        }
    }
}

std::string Two(long long value)
{
    char buffer[32];
    // The writer returns the length, which bounds the string without a terminator.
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

TEST(NumberText, GeneralFormatMatchesPrintf)
{
    EXPECT_EQ(General(2441016.0625, 13), "2441016.0625");
    EXPECT_EQ(General(2451545.0, 13), "2451545");
    // Thirteen significant digits: seven before the point leave six after it.
    EXPECT_EQ(General(2444239.123456789, 13), "2444239.123457");
    EXPECT_EQ(General(1e20, 13), "1e+20");
    EXPECT_EQ(General(20 + 7 / 60.0, 8), "20.116667");
    EXPECT_EQ(General(-1.0, 8), "-1");
    EXPECT_EQ(General(0.0, 8), "0");
    EXPECT_EQ(General(123456789.0, 8), "1.2345679e+08");
}

TEST(NumberText, ReadDecimalNumberLikeStrtodInTheCLocale)
{
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("2441016.0625,"), 2441016.0625);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("  -12.5e1x"), -125.0);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("+3"), 3.0);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("*"), 0.0);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber(""), 0.0);
    // Reading stops at the comma, whatever the locale.
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("2441016,0625"), 2441016.0);
    EXPECT_DOUBLE_EQ(ReadDecimalNumber("1e-400"), 0.0);
}

}  // namespace
