/*
 * Checks the text that an AAF chart is formatted into, by setting members and comparing the whole
 * record or the one part a case is about. Complete records are compared for three example charts,
 * then a table covers rounding, signs and limits member by member. The remaining tests cover the
 * formatter's side effect on the chart, a null buffer, the buffer's size and independence from the
 * locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "aaf.h"
#include "chart_examples.h"
#include "scratch_folder.h"

namespace {

// The result is copied into a string before the local buffer goes away. The chart is taken
// non-const because formatting can change its day and month.
std::string Format(AAF &store)
{
    char buffer[kAafRecordBufferSize];
    return store.FormatRecord(buffer);
}

TEST(FormatRecord, AnnaSample)
{
    AAF store;
    SetSampleAnna(store);
    // These two replace the example's values: a Julian day with a fraction, and a longitude that
    // needs seconds, 0.125 * 60 = 7.5 minutes, written 07:30.
    store.julian_day = 2441016.0625;
    store.longitude = 20.125;
    EXPECT_EQ(Format(store),
              "#A93:Sample,Anna,F,05.03.1971g,14:30,Szeged,Hungary\r\n"
              "#B93:2441016.0625,46N15,20E07:30,1he00,0\r\n"
              "\r\n");
}

TEST(FormatRecord, JulianEventWithSecondsAndLocalMeanTime)
{
    AAF store;
    SetBattle(store);
    // With `dst_code` -1 the zone of -1.0 is not what gets written: the field follows from the
    // longitude, 12.5 / 15 hours = 50 minutes east, and the code is L. Year -44 is padded to four
    // digits behind its sign.
    EXPECT_EQ(Format(store),
              "#A93:Battle,*,E,15.03.-0044j,11:15:15,Rome,Italy\r\n"
              "#B93:1705426,41N54,12E30,0he50,L\r\n"
              "\r\n");
}

TEST(FormatRecord, DefaultsWithNotes)
{
    AAF store;
    SetDefaultsWithNotes(store);
    // Empty texts and a zero Julian day come out as a star. The notes have no final line end, so
    // the formatter adds one before the blank line that closes the record.
    EXPECT_EQ(Format(store),
              "#A93:*,*,*,01.01.1900g,00:00,*,*\r\n"
              "#B93:*,00N00,00E00,0hw00,1\r\n"
              "#note: from a letter, 1990\r\n#second line\r\n"
              "\r\n");
}

TEST(FormatRecord, FieldRules)
{
    struct Case {
        const char *description;
        void (*set)(AAF &);
        const char *expected_part;
    };
    // The commas in the expected parts pin a field's full width, so stray seconds would fail the
    // case. 47.99999 degrees is 47 degrees 59 minutes 59.96 seconds, which must carry through to
    // 48N00 and not stop at 60 seconds. Positive zones are west, negative ones east.
    const Case cases[] = {
        {"whole Julian day", [](AAF &s) { s.julian_day = 2451545.0; }, "#B93:2451545,"},
        {"13 significant digits", [](AAF &s) { s.julian_day = 2444239.123456789; }, "#B93:2444239.123457,"},
        {"year 800", [](AAF &s) { s.year = 800; }, ".0800g,"},
        {"year -44", [](AAF &s) { s.year = -44; }, ".-0044g,"},
        {"year above four digits", [](AAF &s) { s.year = 12345; }, ".9999g,"},
        {"year below four digits", [](AAF &s) { s.year = -12345; }, ".-9999g,"},
        {"just before 14:00", [](AAF &s) { s.clock_time = 13.99999; }, ",14:00,"},
        {"0.4 seconds", [](AAF &s) { s.clock_time = 10 + 20 / 60.0 + 0.4 / 3600; }, ",10:20,"},
        {"0.6 seconds", [](AAF &s) { s.clock_time = 10 + 20 / 60.0 + 0.6 / 3600; }, ",10:20:01,"},
        {"latitude rounds up", [](AAF &s) { s.latitude = 47.99999; }, ",48N00,"},
        {"southern latitude", [](AAF &s) { s.latitude = -33.9; }, ",33S54,"},
        {"latitude seconds", [](AAF &s) { s.latitude = 46 + 59 / 60.0 + 40 / 3600.0; }, ",46N59:40,"},
        {"southern seconds", [](AAF &s) { s.latitude = -(33 + 52 / 60.0 + 4 / 3600.0); }, ",33S52:04,"},
        {"latitude under half a second", [](AAF &s) { s.latitude = 46.25 + 0.4 / 3600; }, ",46N15,"},
        {"small longitude", [](AAF &s) { s.longitude = 5.5; }, ",05E30,"},
        {"western longitude", [](AAF &s) { s.longitude = -122.5; }, ",122W30,"},
        {"longitude seconds", [](AAF &s) { s.longitude = 20 + 9 / 60.0 + 25 / 3600.0; }, ",20E09:25,"},
        {"western seconds", [](AAF &s) { s.longitude = -(0 + 7 / 60.0 + 39 / 3600.0); }, ",00W07:39,"},
        {"western zone", [](AAF &s) { s.zone = 8.0; }, ",8hw00,"},
        {"eastern half hour", [](AAF &s) { s.zone = -5.5; }, ",5he30,"},
        {"zone keeps no seconds", [](AAF &s) { s.zone = -(1 + 20 / 60.0 + 30 / 3600.0); }, ",1he20,"},
        {"dst 30", [](AAF &s) { s.dst_code = 30; }, "0hw00,h\r\n"},
        {"dst 120", [](AAF &s) { s.dst_code = 120; }, "0hw00,2\r\n"},
        {"unlisted dst", [](AAF &s) { s.dst_code = 45; }, "0hw00,\r\n\r\n"},
        {"forename comma kept", [](AAF &s) { SetText(s.forename, "John, Jr."); }, ",John, Jr.,*,"},
    };
    for (const Case &c : cases) {
        // A fresh chart per case keeps one case's value out of the next.
        AAF store;
        c.set(store);
        EXPECT_NE(Format(store).find(c.expected_part), std::string::npos)
            << c.description << "\n" << Format(store);
    }
}

TEST(FormatRecord, WritesZeroDayAndMonthAsOneAndStoresIt)
{
    AAF store;
    store.day = 0;
    store.month = 0;
    store.year = 12345;
    EXPECT_NE(Format(store).find(",01.01.9999g,"), std::string::npos);
    // Day and month are corrected in the chart itself, while the year is limited to 9999 in the
    // text alone and stays 12345 in the chart.
    EXPECT_EQ(store.day, 1);
    EXPECT_EQ(store.month, 1);
    EXPECT_EQ(store.year, 12345);
}

TEST(FormatRecord, NullBufferGivesNull)
{
    AAF store;
    EXPECT_EQ(store.FormatRecord(nullptr), nullptr);
}

TEST(FormatRecord, LongestRecordFitsTheBuffer)
{
    AAF store;
    // Fills the text members to their last usable byte; the numbers below are extremes meant to
    // need as many characters as they can. -2147483647 can still be negated in a 32-bit int.
    for (char *field : {store.surname, store.forename, store.place, store.country}) {
        std::memset(field, 'x', kChartTextSize - 1);
        field[kChartTextSize - 1] = '\0';
    }
    std::memset(store.notes, '#', kNotesSize - 1);
    store.notes[kNotesSize - 1] = '\0';
    store.year = -2147483647;
    store.day = -2147483647;
    store.month = -2147483647;
    store.clock_time = 1e300;
    store.latitude = -1e300;
    store.longitude = -1e300;
    store.zone = -1e300;
    store.julian_day = -1.2345678901234e-300;
    const std::string record = Format(store);
    // Strictly less, so that the closing NUL has room as well.
    EXPECT_LT(record.size(), static_cast<size_t>(kAafRecordBufferSize));
}

// A desktop with a decimal-comma locale must not change what is written or read.
TEST(FormatRecord, NumbersIgnoreTheDecimalCommaLocale)
{
    // Copied at once, because a later setlocale call may overwrite the text this pointer leads to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Systems spell the same locale in two ways, so both are tried before skipping.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale; scripts/install-deps.sh generates one";
    AAF output;
    output.julian_day = 2441016.0625;
    output.AppendRecord();
    AAF input;
    ASSERT_TRUE(input.LoadFromBytes(output.text(), static_cast<size_t>(output.text_length())));
    input.ParseRecord();
    // Restored before the checks below, so a mismatch there can't leave the locale changed for
    // later tests.
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_NE(std::string(output.text()).find("#B93:2441016.0625,"), std::string::npos) << output.text();
    // Exact comparison works here: .0625 is 1/16, which a double holds without rounding. A decimal
    // comma would have split the number into two fields.
    EXPECT_EQ(input.julian_day, 2441016.0625);
}

}  // namespace
