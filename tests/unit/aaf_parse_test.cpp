/*
 * Checks how the text of AAF records is read into a chart, including damaged, oversized and
 * truncated input. Most tests put a text into ExactTextStore, which finds the record tags itself
 * and passes the record to the real parser, then compare the members. InstallText must come before
 * ParseRecord, and NextRecord moves on between records. Tables of cases cover one field at a time,
 * often checking the neighbouring field as well to show that the reader stopped at the right
 * comma. The last test loads fixture files through AAF itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "aaf.h"
#include "record_parse.h"

namespace {

// An AAF chart read from a text held in a heap block of exactly the text's
// size, so that any read past the NUL leaves the allocation. Its walk finds
// the records as the store's does; the reading is the store's own parser.
struct ExactTextStore : AAF {
    // Replaces the text and moves to its first record, leaving the chart's members as they were;
    // tests use that to see what the parser clears. The old block is freed here, so `exact_text`
    // and `record` must both be set again before use.
    void InstallText(const std::string &bytes)
    {
        installed.reset(new char[bytes.size() + 1]);
        std::memcpy(installed.get(), bytes.data(), bytes.size());
        installed[bytes.size()] = '\0';
        // The text ends at its first NUL, even when `bytes` goes on after it. The view leaves that
        // NUL out, so its end is the limit given to the parser.
        exact_text = std::string_view(installed.get(), std::strlen(installed.get()));
        record = NextTag(0);
    }
    // Reads the current record without moving on, so calling it twice reads the same record again.
    // When the text has no tag, the chart stays unchanged.
    void ParseRecord()
    {
        if (record)
            ParseAafRecord(record, exact_text.data() + exact_text.size(), month_length, *this, notes, nullptr, nullptr);
    }
    // Moves to the following record. At the last one it returns false and keeps the current
    // record, which can still be parsed.
    bool NextRecord()
    {
        // `record` already points past its own tag, so searching from there can't find the same
        // record again.
        const char *const next = record ? NextTag(static_cast<size_t>(record - exact_text.data())) : nullptr;
        if (next)
            record = next;
        return next != nullptr;
    }
    // Gives the position just behind the next tag, where the surname starts, or null when there is
    // none.
    const char *NextTag(size_t from) const
    {
        const size_t tag = exact_text.find(kAafRecordTag, from);
        return tag == std::string_view::npos ? nullptr : exact_text.data() + tag + kAafRecordTag.size();
    }

    std::unique_ptr<char[]> installed;
    std::string_view exact_text;
    const char *record = nullptr;
};

// Valid defaults for the fields under test, so a case replaces one and leaves its neighbours
// readable.
struct Fields {
    std::string date = "01.01.2000g";
    std::string time = "12:00";
    std::string julian_day = "*";
    std::string latitude = "00N00";
    std::string longitude = "00E00";
    std::string zone = "0hw00";
    std::string dst = "0";
};

// Builds a two-line record with fixed names, sex, place and country around the given fields, and
// parses it. Members set on the store beforehand are not reset here.
void ParseFields(ExactTextStore &store, const Fields &fields)
{
    store.InstallText("#A93:S,F,M," + fields.date + "," + fields.time + ",P,C\r\n#B93:" +
                           fields.julian_day + "," + fields.latitude + "," + fields.longitude + "," +
                           fields.zone + "," + fields.dst + "\r\n\r\n");
    store.ParseRecord();
}

constexpr double kMinute = 1 / 60.0;
constexpr double kSecond = 1 / 3600.0;
// Minutes and seconds are mostly not exact in binary, so sums of them are compared within this
// margin.
constexpr double kTolerance = 1e-12;

TEST(ParseRecord, ReadsBackWhatTheFormatterWrote)
{
    AAF output;
    std::strcpy(output.surname, "Sample");
    std::strcpy(output.forename, "Anna Maria");
    output.sex = 'F';
    output.day = 29;
    output.month = 2;
    output.year = -44;
    output.gregorian = 0;
    output.clock_time = 14 + 30 * kMinute + 15 * kSecond;
    std::strcpy(output.place, "Szeged");
    // The byte E1 is not valid UTF-8 on its own, so this shows that the text passes through byte
    // for byte. The g after it is no hex digit and ends the escape.
    std::strcpy(output.country, "Magyarorsz\xE1g");
    output.julian_day = 2441016.0625;
    output.latitude = -(46 + 15 * kMinute);
    output.longitude = -(122 + 7 * kMinute);
    output.zone = -(5 + 30 * kMinute);
    output.dst_code = 120;
    // Has no final line end: the formatter adds one, and the parser must take it off again for the
    // texts to match.
    std::strcpy(output.notes, "#note: one\r\n#note: two");
    ASSERT_TRUE(output.AppendRecord());
    ASSERT_TRUE(output.AppendRecord());

    ExactTextStore input;
    input.InstallText(std::string(output.text(), static_cast<size_t>(output.text_length())));
    // The same chart was appended twice, so the second pass shows that the first record's notes
    // ended before the next tag. NextRecord is then true after the first record and false after
    // the second.
    for (int record = 0; record < 2; ++record) {
        input.ParseRecord();
        EXPECT_STREQ(input.surname, output.surname);
        EXPECT_STREQ(input.forename, output.forename);
        EXPECT_EQ(input.sex, output.sex);
        EXPECT_EQ(input.day, output.day);
        EXPECT_EQ(input.month, output.month);
        EXPECT_EQ(input.year, output.year);
        EXPECT_EQ(input.gregorian, output.gregorian);
        EXPECT_NEAR(input.clock_time, output.clock_time, kTolerance);
        EXPECT_STREQ(input.place, output.place);
        EXPECT_STREQ(input.country, output.country);
        EXPECT_EQ(input.julian_day, output.julian_day);
        EXPECT_NEAR(input.latitude, output.latitude, kTolerance);
        EXPECT_NEAR(input.longitude, output.longitude, kTolerance);
        EXPECT_NEAR(input.zone, output.zone, kTolerance);
        EXPECT_EQ(input.dst_code, output.dst_code);
        EXPECT_STREQ(input.notes, output.notes);
        EXPECT_EQ(input.NextRecord(), record == 0);
    }
}

TEST(ParseRecord, Dates)
{
    struct Case {
        const char *date;
        int day, month, year, gregorian;
    };
    // Out-of-range parts are pulled to the nearest limit: month 13 becomes 12, day 0 becomes 1,
    // and February goes up to 29 whatever the year, so 31.02.1990 reads as the 29th. Without a
    // calendar letter the year decides: 1582 reads as Julian, 1583 as Gregorian. Numbers too large
    // for an int stop at 2147483647 instead of overflowing.
    const Case cases[] = {
        {"29.02.1999g", 29, 2, 1999, 1}, {"31.02.1990g", 29, 2, 1990, 1},
        {"15.13.1990g", 15, 12, 1990, 1}, {"00.05.1990g", 1, 5, 1990, 1},
        {"31.04.1990g", 30, 4, 1990, 1}, {"01.01.1582", 1, 1, 1582, 0},
        {"01.01.1583", 1, 1, 1583, 1}, {"05.03.-0044j", 5, 3, -44, 0},
        {"01.01.1900G", 1, 1, 1900, 1}, {"01.01.1900J", 1, 1, 1900, 0},
        {"1/2/1990g", 1, 2, 1990, 1}, {"99999999999.3.99999999999g", 31, 3, 2147483647, 1},
        {"*", 0, 0, 1900, 7}, {"", 0, 0, 1900, 7},
    };
    for (const Case &c : cases) {
        ExactTextStore store;
        store.gregorian = 7;  // an absent date leaves the calendar as it was
        Fields fields;
        fields.date = c.date;
        ParseFields(store, fields);
        EXPECT_EQ(store.day, c.day) << c.date;
        EXPECT_EQ(store.month, c.month) << c.date;
        EXPECT_EQ(store.year, c.year) << c.date;
        EXPECT_EQ(store.gregorian, c.gregorian) << c.date;
        // The time stands right behind the date, so 12:00 arriving intact shows that the date's
        // reader used up exactly its own field.
        EXPECT_NEAR(store.clock_time, 12.0, kTolerance) << c.date;
    }
}

TEST(ParseRecord, Times)
{
    struct Case {
        const char *time;
        double clock_time;
    };
    // 24:00 is accepted as the end of the day, while 25:10 falls back to hour 23 and keeps its
    // minutes. Minutes and seconds above 59 become 59: 08:15:75 reads as 08:15:59. An h separates
    // hours from minutes as well as a colon does.
    const Case cases[] = {
        {"24:00", 24.0}, {"25:10", 23 + 10 * kMinute}, {"12h", 12.0}, {"12", 12.0},
        {"12h30", 12.5}, {"7:5", 7 + 5 * kMinute}, {"11:60", 11 + 59 * kMinute},
        {"08:15:30", 8 + 15 * kMinute + 30 * kSecond}, {"08:15:75", 8 + 15 * kMinute + 59 * kSecond},
        {"*", 0.0}, {"", 0.0},
    };
    for (const Case &c : cases) {
        ExactTextStore store;
        Fields fields;
        fields.time = c.time;
        ParseFields(store, fields);
        EXPECT_NEAR(store.clock_time, c.clock_time, kTolerance) << c.time;
        // The place follows the time, so this fails if a short or odd time swallows the next
        // comma.
        EXPECT_STREQ(store.place, "P") << c.time;
    }
}

TEST(ParseRecord, Coordinates)
{
    struct Case {
        const char *latitude;
        const char *longitude;
        double expected_latitude, expected_longitude;
    };
    // South and west are negative. The limits 90 and 180 are accepted as they are, whereas 91
    // reads as 89 and 181 as 179. Minutes above 59 become 59, so 47s75 is -(47 + 59/60). Missing
    // minutes count as zero, and an absent field as 0 degrees.
    const Case cases[] = {
        {"47N30", "019E03", 47.5, 19.05},
        {"33S52", "122W25", -(33 + 52 * kMinute), -(122 + 25 * kMinute)},
        {"47", "19", 47.0, 19.0},
        {"47N", "19e", 47.0, 19.0},
        {"47N30:15", "19W03:45", 47 + 30 * kMinute + 15 * kSecond, -(19 + 3 * kMinute + 45 * kSecond)},
        {"90N00", "180E00", 90.0, 180.0},
        {"91N00", "181E00", 89.0, 179.0},
        {"47s75", "19w75", -(47 + 59 * kMinute), -(19 + 59 * kMinute)},
        {"47:30S", "19:30W", 47.5, 19.5},
        {"*", "", 0.0, 0.0},
    };
    for (const Case &c : cases) {
        ExactTextStore store;
        Fields fields;
        fields.latitude = c.latitude;
        fields.longitude = c.longitude;
        fields.zone = "1he00";
        ParseFields(store, fields);
        EXPECT_NEAR(store.latitude, c.expected_latitude, kTolerance) << c.latitude;
        EXPECT_NEAR(store.longitude, c.expected_longitude, kTolerance) << c.longitude;
        // The zone stands behind both coordinates; -1.0 shows that neither reader ran past its
        // field.
        EXPECT_EQ(store.zone, -1.0) << c.latitude << " " << c.longitude;
    }
}

TEST(ParseRecord, Zones)
{
    struct Case {
        const char *zone;
        double expected;
    };
    // East is negative and west positive, and no letter at all counts as west, so 5:30 gives 5.5.
    // Hours above 14 become 14: 99he00 gives -14. The direction may stand before the minutes or at
    // the end, which is why 5he30 and 5:30E give the same -5.5.
    const Case cases[] = {
        {"1he00", -1.0}, {"5hw00", 5.0}, {"5he30", -5.5}, {"0hw00", 0.0}, {"1h", 1.0},
        {"13hw00", 13.0}, {"14he00", -14.0}, {"15hw00", 14.0}, {"99he00", -14.0}, {"5hE30:30", -(5 + 30 * kMinute + 30 * kSecond)}, {"*", 0.0}, {"", 0.0},
        // Other programs put the direction after the number.
        {"1E", -1.0}, {"1w", 1.0}, {"5:30E", -5.5}, {"5:30e", -5.5}, {"5:30W", 5.5}, {"5:30", 5.5},
        {"0e21:48", -(21 * kMinute + 48 * kSecond)}, {"3:15:20E", -(3 + 15 * kMinute + 20 * kSecond)},
        {"9:75E", -(9 + 59 * kMinute)},
        // A comma right after the hours ends the zone; the code after it stays the code.
        {"0", 0.0}, {"5", 5.0},
    };
    for (const Case &c : cases) {
        ExactTextStore store;
        Fields fields;
        fields.zone = c.zone;
        fields.dst = "2";
        ParseFields(store, fields);
        EXPECT_NEAR(store.zone, c.expected, kTolerance) << c.zone;
        // Code 2 means 120 minutes. A zone reader that took the comma after a bare 0 or 5 for a
        // separator would use up this code as minutes.
        EXPECT_EQ(store.dst_code, 120) << c.zone;
    }
}

TEST(ParseRecord, DaylightSavingCodes)
{
    struct Case {
        const char *code;
        int minutes;
    };
    const Case cases[] = {{"h", 30}, {"H", 30}, {"1", 60}, {"w", 60}, {"W", 60}, {"2", 120},
                          {"L", -1}, {"l", -1}, {"0", 0}, {"x", 0}, {"", 0}};
    for (const Case &c : cases) {
        ExactTextStore store;
        // A value no code stands for, so the zeros expected for unknown and empty codes prove that
        // the parser stored them.
        store.dst_code = 99;
        Fields fields;
        fields.dst = c.code;
        ParseFields(store, fields);
        EXPECT_EQ(store.dst_code, c.minutes) << c.code;
    }
}

TEST(ParseRecord, JulianDay)
{
    struct Case {
        std::string field;
        double expected;
    };
    const Case cases[] = {
        {"2441016.0625", 2441016.0625}, {"1705426", 1705426.0}, {"*", 0.0}, {"", 0.0},
        {"2.4e6", 2.4e6}, {"abc", 0.0},
        // A field beyond the 63 bytes collected keeps its first 63.
        {"1" + std::string(70, '0'), 1e62},
    };
    for (const Case &c : cases) {
        ExactTextStore store;
        Fields fields;
        fields.julian_day = c.field;
        // Read after the Julian day, so it shows that the uncollected rest of an overlong field is
        // skipped and not taken for the latitude.
        fields.latitude = "47N30";
        ParseFields(store, fields);
        EXPECT_DOUBLE_EQ(store.julian_day, c.expected) << c.field;
        EXPECT_EQ(store.latitude, 47.5) << c.field;
    }
}

TEST(ParseRecord, TextFields)
{
    ExactTextStore store;
    const std::string long_surname(300, 's');
    // The surname is longer than its member and must be cut to 255 bytes. The comma inside the
    // forename is followed by a blank: it doesn't end the field but turns into a space, giving two
    // in a row. Two stars are ordinary text, unlike a single one, and the field after the country
    // is ignored.
    store.InstallText("#A93:" + long_surname + ",John, Jr.,M,*,*,**,\xC9szak-Magyarorsz\xE1g,extra\r\n"
                       "#B93:*,00N00,00E00,0hw00,0\r\n");
    store.ParseRecord();
    EXPECT_EQ(std::string(store.surname), long_surname.substr(0, 255));
    EXPECT_STREQ(store.forename, "John  Jr.");
    EXPECT_EQ(store.sex, 'M');
    EXPECT_STREQ(store.place, "**");
    EXPECT_STREQ(store.country, "\xC9szak-Magyarorsz\xE1g");

    // Parsed into the same store, so the empty forename also shows that the earlier one was
    // cleared. An empty sex reads as a star, just like a written one.
    store.InstallText("#A93:Solo,*,,*,*,*,*\r\n");
    store.ParseRecord();
    EXPECT_STREQ(store.forename, "");
    EXPECT_EQ(store.sex, '*');
}

// Every member after the names reads as absent; `gregorian` keeps the 0 the
// test set before.
void ExpectAbsentAfterTheNames(const AAF &store)
{
    EXPECT_EQ(store.sex, '*');
    // Zero for day and month marks an absent date, since a date that is present has both raised to
    // at least 1.
    EXPECT_EQ(store.day, 0);
    EXPECT_EQ(store.month, 0);
    EXPECT_EQ(store.year, 1900);
    EXPECT_EQ(store.gregorian, 0);
    EXPECT_EQ(store.clock_time, 0.0);
    EXPECT_STREQ(store.place, "");
    EXPECT_STREQ(store.country, "");
    EXPECT_EQ(store.julian_day, 0.0);
    EXPECT_EQ(store.latitude, 0.0);
    EXPECT_EQ(store.longitude, 0.0);
    EXPECT_EQ(store.zone, 0.0);
    EXPECT_EQ(store.dst_code, 0);
    EXPECT_STREQ(store.notes, "");
}

TEST(ParseRecord, AbsentRecordAndMissingBLine)
{
    ExactTextStore store;
    // Leftovers from an earlier chart: the latitude and notes must be cleared by the parser, while
    // the calendar is expected to stay 0.
    store.gregorian = 0;
    store.latitude = 5.0;
    std::strcpy(store.notes, "#old");
    // The first record has no second line. The parser must stop at the next tag, or it would take
    // the latitude, zone and note of the record after it.
    store.InstallText("#A93:*,*,*,*,*,*,*\r\n\r\n"
                       "#A93:Next,*,*,*,*,*,*\r\n#B93:2451545,47N30,19E03,1he00,1\r\n#note\r\n");
    // The second pass shows that parsing neither moves the position nor depends on what the first
    // pass stored.
    for (int pass = 0; pass < 2; ++pass) {
        store.ParseRecord();
        EXPECT_STREQ(store.surname, "");
        EXPECT_STREQ(store.forename, "");
        ExpectAbsentAfterTheNames(store);
    }
    ASSERT_TRUE(store.NextRecord());
    store.ParseRecord();
    EXPECT_EQ(store.latitude, 47.5);
    EXPECT_STREQ(store.notes, "#note");
}

TEST(ParseRecord, NotesAreCutAt4092Bytes)
{
    ExactTextStore store;
    const std::string long_line = "#" + std::string(5000, 'n');
    // The note line is 5001 bytes long and is cut to its first 4092. The two blanks before it are
    // dropped, so they take no room in the result.
    store.InstallText("#A93:S,*,*,*,*,*,*\r\n#B93:*,00N00,00E00,0hw00,0\r\n  " + long_line + "\r\n\r\n");
    store.ParseRecord();
    EXPECT_EQ(std::string(store.notes), long_line.substr(0, 4092));

    // 4089 bytes of text and 4 of line ends make 4093, one more than the limit, so the cut would
    // fall inside the line ends. None of them may be left in the notes.
    const std::string lines = "#" + std::string(4088, 'n') + "\r\n\r\n";
    store.InstallText("#A93:S,*,*,*,*,*,*\r\n#B93:*,00N00,00E00,0hw00,0\r\n" + lines + "x");
    store.ParseRecord();
    EXPECT_EQ(std::string(store.notes), lines.substr(0, 4089));
}

// A record cut short reads what it holds; every member it never reaches
// reads as absent, whatever the chart held before.
TEST(ParseRecord, RecordThatRunsOutOfText)
{
    // Old values in members the short record never reaches; leaving one in place would mix two
    // people's data.
    ExactTextStore store;
    std::strcpy(store.place, "old");
    std::strcpy(store.notes, "#old");
    store.sex = 'F';
    store.day = 9;
    store.clock_time = 3.0;
    store.zone = 4.0;
    store.gregorian = 0;
    store.InstallText("#A93:Smith,Jo");
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "Smith");
    EXPECT_STREQ(store.forename, "Jo");
    ExpectAbsentAfterTheNames(store);

    // Ends in the middle of the latitude's minutes. The digit that is there counts, so 47N3 reads
    // as 47 degrees 3 minutes, and the fields after it as absent.
    store.InstallText("#A93:S,F,M,01.01.2000g,12:00,P,C\r\n#B93:2451545,47N3");
    store.ParseRecord();
    EXPECT_EQ(store.julian_day, 2451545.0);
    EXPECT_NEAR(store.latitude, 47 + 3 * kMinute, kTolerance);
    EXPECT_EQ(store.longitude, 0.0);
    EXPECT_EQ(store.dst_code, 0);
}

// Every prefix of every fixture, each in a block of its own size: under
// AddressSanitizer any read past the text fails here.
TEST(ParseRecord, EveryPrefixOfTheFixturesStaysInsideTheText)
{
    for (const char *name : {"aaf_mixed.aaf", "aaf_unterminated.aaf"}) {
        std::ifstream file(std::filesystem::path(KELMORA_TEST_DATA) / name, std::ios::binary);
        // The extra parentheses keep this from being read as a function declaration; the empty
        // braces are the end-of-stream iterator.
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        ASSERT_FALSE(bytes.empty()) << name;
        // Runs from the empty text up to and including the whole file, so the text gets cut at
        // each byte, inside tags, numbers and line ends alike.
        for (size_t length = 0; length <= bytes.size(); ++length) {
            ExactTextStore store;
            store.InstallText(bytes.substr(0, length));
            int records = 0;
            // Short prefixes hold no complete tag, and then there is no record to parse.
            if (store.record) {
                do {
                    store.ParseRecord();
                    ++records;
                } while (store.NextRecord() && records < 100);
            }
            EXPECT_LT(records, 100) << name << " " << length;
        }
    }
}

TEST(ParseRecord, MixedFixture)
{
    AAF store;
    // Load leaves the store at the first record, so ParseRecord comes before the first NextRecord.
    // The file holds five records, and the checks follow their order.
    ASSERT_TRUE(store.Load(KELMORA_TEST_DATA "/aaf_mixed.aaf"));
    store.ParseRecord();
    EXPECT_STREQ(store.notes, "#note: from a letter\r\n#note: second line");
    ASSERT_TRUE(store.NextRecord());
    store.ParseRecord();
    EXPECT_STREQ(store.surname, "Nobody");
    EXPECT_EQ(store.latitude, 0.0);
    ASSERT_TRUE(store.NextRecord());
    store.ParseRecord();
    EXPECT_STREQ(store.forename, "John  Jr.");
    EXPECT_EQ(store.gregorian, 1);
    // 74 degrees west, no minutes and 21 seconds: the sign applies to the whole sum, not to the
    // degrees alone.
    EXPECT_NEAR(store.longitude, -(74 + 21 * kSecond), kTolerance);
    ASSERT_TRUE(store.NextRecord());
    store.ParseRecord();
    EXPECT_EQ(store.month, 2);
    EXPECT_NEAR(store.zone, -5.5, kTolerance);
    ASSERT_TRUE(store.NextRecord());
    store.ParseRecord();
    EXPECT_EQ(store.dst_code, -1);
    EXPECT_FALSE(store.NextRecord());

    // The same store is loaded again, so the empty notes below also show that nothing of the first
    // file remains in them.
    ASSERT_TRUE(store.Load(KELMORA_TEST_DATA "/aaf_unterminated.aaf"));
    store.ParseRecord();
    EXPECT_EQ(store.zone, -1.0);
    EXPECT_EQ(store.dst_code, 30);
    EXPECT_STREQ(store.notes, "");
}

}  // namespace
