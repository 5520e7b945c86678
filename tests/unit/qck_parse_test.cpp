/*
 * Checks how one fixed-column QCK line becomes the fields of a chart. The table tests overwrite
 * some columns of one good record, so a row states just the changed bytes and the expected result.
 * The text then goes through a helper that puts it at the very end of a heap block, which turns a
 * read past the NUL into a sanitizer report. Each table row parses into a fresh store, while the
 * short-line test reuses one to show that old values are cleared. The last two tests leave that
 * path: one parses with no text loaded, the other runs the byte search by itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "byte_scan.h"
#include "qck.h"
#include "qck_layout.h"

namespace {

// Worked example one as this system writes it.
const std::string kRecord = std::string("Doe,Jane               ") + "MAR 07, 1985" +
                            "02:30:00 PM    " + "+05:00" + "074W00'00 " + "40N42'00 " +
                            "Springfield,USA           ";

// Overwrites as many columns as `bytes` has, so later fields stay in place: the 11 bytes "12:30:00
// AM" at the hour column leave the zone where it was. Bytes running past the end would lengthen
// the record, and a first column beyond it makes replace throw std::out_of_range.
std::string WithColumns(int first_column, const std::string &bytes)
{
    std::string record = kRecord;
    record.replace(static_cast<size_t>(first_column), bytes.size(), bytes);
    return record;
}

// Parses a copy of `text` that sits at the very end of a heap block, so that
// any read past its NUL runs off the allocation under AddressSanitizer.
void ParseAtEndOfBlock(QCK &store, const std::string &text)
{
    // Room for the text and its NUL and nothing more; spare bytes would hide an overrun.
    std::unique_ptr<char[]> block(new char[text.size() + 1]);
    std::memcpy(block.get(), text.c_str(), text.size() + 1);
    // The length argument is 0, yet the tests expect the record in full, so its end has to come
    // from the line end or the NUL.
    ParseQckRecord(block.get(), 0, store.month_names, store, &store.read_notes);
}

TEST(QckParse, ReadsTheRecordThisSystemWrites)
{
    QCK store;
    // These three values must not survive the parse: they come back as 'M', 0 and 0.0, so a chart
    // read earlier cannot leak into the next one.
    store.sex = 'F';
    store.dst_code = 60;
    store.julian_day = 2446132.5;
    ParseAtEndOfBlock(store, kRecord + "\r\n");
    EXPECT_STREQ(store.surname, "Doe");
    EXPECT_STREQ(store.forename, "Jane");
    EXPECT_EQ(store.day, 7);
    EXPECT_EQ(store.month, 3);
    EXPECT_EQ(store.year, 1985);
    EXPECT_EQ(store.gregorian, 1);
    EXPECT_DOUBLE_EQ(store.clock_time, 14.5);
    // The zone counts hours west of Greenwich as positive, the opposite of longitude, where 74W is
    // -74.0.
    EXPECT_DOUBLE_EQ(store.zone, 5.0);
    EXPECT_DOUBLE_EQ(store.longitude, -74.0);
    EXPECT_DOUBLE_EQ(store.latitude, 40.7);
    EXPECT_STREQ(store.place, "Springfield");
    EXPECT_STREQ(store.country, "USA");
    EXPECT_EQ(store.sex, 'M');
    EXPECT_EQ(store.dst_code, 0);
    EXPECT_EQ(store.julian_day, 0.0);
}

// The pointer to member lets one table check four different fields. They belong to the Chart base,
// and C++ converts a pointer to a base member to one of the derived class.
struct NumberCase {
    const char *description;
    int first_column;
    const char *bytes;
    double QCK::*member;
    double expected;
};

// Values out of range are replaced, not wrapped: 13 PM is read as 11 PM, so 11 + 12 = 23.0, and
// 200 degrees become 179. Zone hours 13 and 14 are kept, but 15 becomes 11. A digit counts as its
// byte minus '0', so "0A" gives 0 * 10 + 17 = 17.
const NumberCase kNumberCases[] = {
    {"last second before midnight", kQckLayout.hours.first, "11:59:59 PM", &QCK::clock_time, 23 + 59 / 60.0 + 59 / 3600.0},
    {"half past midnight on the 12-hour clock", kQckLayout.hours.first, "12:30:00 AM", &QCK::clock_time, 0.5},
    {"half past noon on the 12-hour clock", kQckLayout.hours.first, "12:30:00 PM", &QCK::clock_time, 12.5},
    {"hour 13 is taken as 11", kQckLayout.hours.first, "13:00:00 PM", &QCK::clock_time, 23.0},
    {"minutes and seconds above 59", kQckLayout.hours.first, "01:75:99 AM", &QCK::clock_time, 1 + 59 / 60.0 + 59 / 3600.0},
    {"space-padded hour", kQckLayout.hours.first, " 9:05:00 AM", &QCK::clock_time, 9 + 5 / 60.0},
    {"zone east of Greenwich", kQckLayout.zone_sign.first, "-00:30", &QCK::zone, -0.5},
    {"zone with minutes", kQckLayout.zone_sign.first, "+05:45", &QCK::zone, 5.75},
    {"zone of 13 hours east", kQckLayout.zone_sign.first, "-13:00", &QCK::zone, -13.0},
    {"zone of 14 hours east", kQckLayout.zone_sign.first, "-14:00", &QCK::zone, -14.0},
    {"zone hours above 14", kQckLayout.zone_sign.first, "+15:00", &QCK::zone, 11.0},
    {"longitude above 180", kQckLayout.longitude.degrees.first, "200E00'00", &QCK::longitude, 179.0},
    {"longitude of 180 stays", kQckLayout.longitude.degrees.first, "180W00'00", &QCK::longitude, -180.0},
    {"longitude west", kQckLayout.longitude.degrees.first, "074W30'00", &QCK::longitude, -74.5},
    {"latitude above 90", kQckLayout.latitude.degrees.first, "95N00'00", &QCK::latitude, 89.0},
    {"latitude south with seconds", kQckLayout.latitude.degrees.first, "33S51'36", &QCK::latitude, -(33 + 51 / 60.0 + 36 / 3600.0)},
    {"non-digit bytes keep their face value", kQckLayout.latitude.degrees.first, "0AN00'00", &QCK::latitude, 17.0},
};

TEST(QckParse, NumbersSignsAndLimits)
{
    for (const NumberCase &c : kNumberCases) {
        QCK store;
        ParseAtEndOfBlock(store, WithColumns(c.first_column, c.bytes) + "\r\n");
        EXPECT_DOUBLE_EQ(store.*c.member, c.expected) << c.description;
    }
}

struct DateCase {
    const char *description;
    const char *month_day_and_year;
    int month, day, year;
    int gregorian;
};

// An unknown month name reads as January. The year takes the five bytes after the comma, so
// "-0044" and "  -44" both give -44. The calendar flag turns from 0 to 1 between the years 1582
// and 1583.
const DateCase kDateCases[] = {
    {"upper-case month", "MAR 07, 1985", 3, 7, 1985, 1},
    {"month names are case-sensitive", "Mar 07, 1985", 1, 7, 1985, 1},
    {"negative year", "DEC 31,-0044", 12, 31, -44, 0},
    {"last Julian year", "OCT 04, 1582", 10, 4, 1582, 0},
    {"first Gregorian year", "JAN 01, 1583", 1, 1, 1583, 1},
    {"space-padded day and year", "MAR  7,  -44", 3, 7, -44, 0},
    {"space-padded positive year", "MAR  7,   12", 3, 7, 12, 0},
    {"day without limit", "FEB 45, 2000", 2, 45, 2000, 1},
};

TEST(QckParse, DateAndCalendar)
{
    for (const DateCase &c : kDateCases) {
        QCK store;
        ParseAtEndOfBlock(store, WithColumns(kQckLayout.month.first, c.month_day_and_year) + "\r\n");
        EXPECT_EQ(store.month, c.month) << c.description;
        EXPECT_EQ(store.day, c.day) << c.description;
        EXPECT_EQ(store.year, c.year) << c.description;
        EXPECT_EQ(store.gregorian, c.gregorian) << c.description;
    }
}

struct TextCase {
    const char *description;
    int first_column;
    std::string bytes;
    const char *surname, *forename, *place, *country;
};

// The comma splits the two parts, and the padding after the last part goes: "Paris ,France" keeps
// the space before its comma. A name of 23 spaces still leaves one space as the surname.
const TextCase kTextCases[] = {
    {"name of spaces", kQckLayout.name.first, std::string(23, ' '), " ", "", "Springfield", "USA"},
    {"three names keep the last after a comma", kQckLayout.name.first, "A,B,C                  ", "A", "C",
     "Springfield", "USA"},
    {"name without comma", kQckLayout.name.first, "Plato                  ", "Plato", "", "Springfield", "USA"},
    {"space after the comma stays", kQckLayout.name.first, "Doe, Jane              ", "Doe", " Jane", "Springfield",
     "USA"},
    {"place without country", kQckLayout.place.first, "Paris                     ", "Doe", "Jane", "Paris", ""},
    {"country of spaces", kQckLayout.place.first, "Paris,                    ", "Doe", "Jane", "Paris", ""},
    {"only the last field is trimmed", kQckLayout.place.first, "Paris ,France             ", "Doe", "Jane",
     "Paris ", "France"},
};

TEST(QckParse, NamesPlacesAndCountries)
{
    for (const TextCase &c : kTextCases) {
        QCK store;
        // Rows without a forename expect "", which holds only if the parser clears the old text.
        CopyTextField(store.forename, kChartTextSize, "left over");
        ParseAtEndOfBlock(store, WithColumns(c.first_column, c.bytes) + "\r\n");
        EXPECT_STREQ(store.surname, c.surname) << c.description;
        EXPECT_STREQ(store.forename, c.forename) << c.description;
        EXPECT_STREQ(store.place, c.place) << c.description;
        EXPECT_STREQ(store.country, c.country) << c.description;
    }
}

// Place and country are cut separately, at 255 bytes each; the country still starts after the
// comma, although 45 bytes of the place before it are dropped.
TEST(QckParse, PlaceTextLongerThanTheFieldIsCut)
{
    QCK store;
    ParseAtEndOfBlock(store, kRecord.substr(0, kQckLayout.place.first) + std::string(300, 'p') + "," +
                                 std::string(300, 'c') + "\r\n");
    EXPECT_EQ(std::string(store.place), std::string(255, 'p'));
    EXPECT_EQ(std::string(store.country), std::string(255, 'c'));
}

TEST(QckParse, ShortLineReadsItsMissingFieldsAsAbsent)
{
    QCK store;
    CopyTextField(store.place, kChartTextSize, "Old");
    store.clock_time = 7.0;
    // Ends inside the clock minutes; the next line must not be read.
    ParseAtEndOfBlock(store, kRecord.substr(0, kQckLayout.minutes.first + 1) + "\r\n" + kRecord + "\r\n");
    EXPECT_STREQ(store.surname, "Doe");
    EXPECT_EQ(store.month, 3);
    EXPECT_EQ(store.day, 7);
    EXPECT_EQ(store.year, 1985);
    EXPECT_DOUBLE_EQ(store.clock_time, 2.0);   // hours read, no minutes, no "PM"
    EXPECT_EQ(store.zone, 0.0);
    EXPECT_EQ(store.longitude, 0.0);
    EXPECT_EQ(store.latitude, 0.0);
    EXPECT_STREQ(store.place, "");
    EXPECT_STREQ(store.country, "");

    // A line that ends within the 23 name columns gives no name, though "Doe,Jane" is there to
    // read. The absent month and year become 1 and 0, and year 0 counts as Julian.
    ParseAtEndOfBlock(store, "Doe,Jane\n" + kRecord);
    EXPECT_STREQ(store.surname, "");
    EXPECT_EQ(store.month, 1);
    EXPECT_EQ(store.year, 0);
    EXPECT_EQ(store.gregorian, 0);
}

TEST(QckParse, EveryPrefixOfARecordStaysInsideItsText)
{
    const std::string full = kRecord + "\r\n";
    for (size_t length = 0; length <= full.size(); ++length) {
        QCK store;
        ParseAtEndOfBlock(store, full.substr(0, length));
        // The place starts at column 75, so a shorter prefix cannot hold any of it.
        if (length < size_t{kQckLayout.place.first}) {
            EXPECT_STREQ(store.place, "") << length;
        }
    }
}

// A new store has no cursor, so ParseRecord must return before it touches the chart: a real parse
// would set sex to 'M' and the year would not stay at its default of 1900.
TEST(QckParse, NullCursorChangesNothing)
{
    QCK store;
    store.sex = 'F';
    store.ParseRecord();
    EXPECT_EQ(store.sex, 'F');
    EXPECT_EQ(store.year, 1900);
}

// The word-at-a-time search gives the first byte below the bound wherever it
// lies in a word, with high bytes (names in code page 1250) and further low
// bytes around it, and stops at the text's NUL.
TEST(QckParse, ByteSearchFindsTheFirstByteBelowTheBound)
{
    for (const unsigned char bound : {static_cast<unsigned char>(11), static_cast<unsigned char>(32)}) {
        // Target 41 plants no low byte, so the search has to run on to the NUL at index 41.
        for (size_t target = 0; target <= 41; ++target) {
            // Compared as signed char, 0xE9 would be negative and so wrongly below the bound.
            std::string text(41, '\xE9');
            for (size_t i = 1; i < text.size(); i += 3)
                text[i] = 'a';
            // The largest value that still counts as below: with bound 11 it is 10, the LF.
            if (target < text.size())
                text[target] = static_cast<char>(bound - 1);
            // A second hit right behind the first, so a search that reports a later byte of the
            // word fails.
            if (target + 1 < text.size())
                text[target + 1] = '\n';
            const auto *const first = reinterpret_cast<const unsigned char *>(text.c_str());
            const unsigned char *const found = FindByteBelow(first, first + text.size(), bound);
            EXPECT_EQ(found - first, static_cast<std::ptrdiff_t>(target)) << int(bound) << " at " << target;
        }
    }
}

}  // namespace
