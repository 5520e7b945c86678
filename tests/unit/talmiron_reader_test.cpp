/*
 * Checks how ReadTalmironChart decodes a fixed-size binary record into the chart fields of a QCK
 * and an AAF store. TalmironRecord supplies a valid record that is otherwise zero, and a test sets
 * only the bytes it is about, at offsets taken from kTalmironLayout. The reader takes a path, so
 * the fixture first writes the record to a scratch file. Many tests read into a QCK alone; an AAF
 * joins where the two could differ, as in the seconds, or where both must stay untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "aaf.h"
#include "qck.h"
#include "scratch_folder.h"
#include "talmiron_layout.h"
#include "talmiron_reader.h"

namespace {

namespace fs = std::filesystem;

// A record with the signature and the given bytes set.
class TalmironRecord {
public:
    // Zero bytes make the texts empty and the numbers 0, so a field that a test does not set has a
    // known value.
    TalmironRecord() : bytes_(kTalmironLayout.record_size, '\0')
    {
        SetText(kTalmironLayout.signature.offset, kTalmironSignature);
    }

    // Takes an unsigned char so that values above 127, such as 0xD4, can be given as they are. The
    // offset is not checked and must lie inside the record, so set bytes before shrinking it.
    TalmironRecord &Set(size_t offset, unsigned char value)
    {
        bytes_[offset] = static_cast<char>(value);
        return *this;
    }
    // Overwrites exactly as many bytes as the text has and adds no NUL. The text ends only because
    // the bytes behind it are zero, and a shorter text set over a longer one would leave the old
    // tail standing.
    TalmironRecord &SetText(size_t offset, const std::string &text)
    {
        bytes_.replace(offset, text.size(), text);
        return *this;
    }
    // Growth is filled with 'z' instead of zero, so that bytes taken from beyond the record would
    // show up in a decoded text.
    TalmironRecord &Resize(size_t size)
    {
        bytes_.resize(size, 'z');
        return *this;
    }
    const std::string &bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class TalmironReaderTest : public ::testing::Test {
protected:
    ScratchFolder scratch_;
    // Built from scratch_, which must therefore be declared first.
    const std::string path_ = scratch_.Child("chart.hor");

    const char *Write(const TalmironRecord &record)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reader opens it. Opening also truncates, so nothing of a longer
        // earlier record remains.
        std::ofstream(path_, std::ios::binary) << record.bytes();
        return path_.c_str();
    }
};

TEST_F(TalmironReaderTest, DecodesTheSampleFileForBothStores)
{
    const std::string path = std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor";
    QCK qck;
    AAF aaf;
    // Values the reader has to clear: the record gives neither a julian day nor notes, and a store
    // may be reused from one chart to the next.
    aaf.julian_day = 2451545.0;
    CopyTextField(aaf.notes, kNotesSize, "#note");
    ASSERT_TRUE(ReadTalmironChart(path.c_str(), qck));
    ASSERT_TRUE(ReadTalmironChart(path.c_str(), aaf));

    for (const Chart *chart : {static_cast<const Chart *>(&qck), static_cast<const Chart *>(&aaf)}) {
        EXPECT_STREQ(chart->surname, "Kovacs");
        // The split drops just one separator, so a second one after the surname stays as a blank
        // at the front of the forename.
        EXPECT_STREQ(chart->forename, " Janos");
        EXPECT_STREQ(chart->place, "Szeged");
        EXPECT_STREQ(chart->country, "Hungary");
        EXPECT_DOUBLE_EQ(chart->longitude, 20 + 9 / 60.0);
        EXPECT_DOUBLE_EQ(chart->latitude, 46.25);
        // East of Greenwich the zone is negative while the longitude is positive.
        EXPECT_DOUBLE_EQ(chart->zone, -1.0);
        EXPECT_EQ(chart->dst_code, 0);
        EXPECT_EQ(chart->gregorian, 1);
        EXPECT_EQ(chart->year, 2004);
        EXPECT_EQ(chart->month, 3);
        EXPECT_EQ(chart->day, 15);
        EXPECT_EQ(chart->sex, 'F');
        EXPECT_EQ(chart->julian_day, 0.0);
    }
    // Seconds code 73: 41 seconds, and 7 more for the AAF family.
    EXPECT_DOUBLE_EQ(qck.clock_time, 14.5 + 41 / 3600.0);
    EXPECT_DOUBLE_EQ(aaf.clock_time, 14.5 + 48 / 3600.0);
    EXPECT_STREQ(aaf.notes, "");
}

TEST_F(TalmironReaderTest, RejectedFilesLeaveTheChartUntouched)
{
    // A record one byte short, four signatures that differ in letter case or version digit, and an
    // empty file. The signature is compared exactly, case included.
    const TalmironRecord rejected[] = {
        TalmironRecord().Resize(kTalmironLayout.record_size - 1),
        TalmironRecord().SetText(kTalmironLayout.signature.offset, "Talmiron v4.0 Horoscope File"),
        TalmironRecord().SetText(kTalmironLayout.signature.offset, "TALMIRON V4.0 HOROSCOPE FILE"),
        TalmironRecord().SetText(kTalmironLayout.signature.offset, "talmiron v4.0 horoscope file"),
        TalmironRecord().SetText(kTalmironLayout.signature.offset, "TALMIRON v4.1 Horoscope File"),
        TalmironRecord().Resize(0),
    };
    for (const TalmironRecord &record : rejected) {
        QCK qck;
        AAF aaf;
        // Marks set before the read: a reader that stored anything before it had checked the whole
        // record would overwrite them.
        CopyTextField(qck.surname, kChartTextSize, "Kept");
        CopyTextField(aaf.surname, kChartTextSize, "Kept");
        qck.year = aaf.year = 1234;
        EXPECT_FALSE(ReadTalmironChart(Write(record), qck));
        EXPECT_FALSE(ReadTalmironChart(Write(record), aaf));
        EXPECT_STREQ(qck.surname, "Kept");
        EXPECT_STREQ(aaf.surname, "Kept");
        EXPECT_EQ(qck.year, 1234);
        EXPECT_EQ(aaf.year, 1234);
    }
    QCK store;
    EXPECT_FALSE(ReadTalmironChart("/no/such/file.hor", store));
    EXPECT_FALSE(ReadTalmironChart(nullptr, store));
}

TEST_F(TalmironReaderTest, EveryPrefixOfTheSampleIsRejected)
{
    std::ifstream sample(std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    // The sample must be exactly one record long, or some of the prefixes below would be complete
    // records and rightly accepted.
    ASSERT_EQ(bytes.size(), kTalmironLayout.record_size);
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::ofstream(path_, std::ios::binary) << bytes.substr(0, length);
        QCK store;
        EXPECT_FALSE(ReadTalmironChart(path_.c_str(), store)) << length;
        // 1900 is the year a new store starts with, so it shows that nothing was written to the
        // chart.
        EXPECT_EQ(store.year, 1900) << length;
    }
}

TEST_F(TalmironReaderTest, ALongerFileIsDecodedFromItsFirst200Bytes)
{
    QCK store;
    const TalmironRecord record = TalmironRecord().SetText(kTalmironLayout.name.offset, "Plato").Resize(300);
    ASSERT_TRUE(ReadTalmironChart(Write(record), store));
    EXPECT_STREQ(store.surname, "Plato");
    EXPECT_STREQ(store.forename, "");
}

// Also used for the place test, where surname holds the expected place and forename the expected
// country.
struct SplitCase {
    const char *name_text, *surname, *forename;
};

TEST_F(TalmironReaderTest, NameSplitsAtTheFirstBlankCommaOrSemicolon)
{
    // The first separator is dropped and later commas turn into blanks, so "Smith;John,Paul" gives
    // "John Paul". A separator at the very start leaves the surname empty.
    const SplitCase cases[] = {
        {"Kovacs Janos Peter", "Kovacs", "Janos Peter"},
        {"Smith;John,Paul", "Smith", "John Paul"},
        {" Janos", "", "Janos"},
        {"Plato", "Plato", ""},
    };
    for (const SplitCase &c : cases) {
        QCK store;
        ASSERT_TRUE(ReadTalmironChart(Write(TalmironRecord().SetText(kTalmironLayout.name.offset, c.name_text)), store));
        EXPECT_STREQ(store.surname, c.surname) << c.name_text;
        EXPECT_STREQ(store.forename, c.forename) << c.name_text;
    }
}

TEST_F(TalmironReaderTest, PlaceKeepsTheTextAfterItsLastComma)
{
    // The place ends at the first comma and the country starts after the last one, less a single
    // blank if there is one. "A, B, C,  D" thus loses B and C and keeps one of the two blanks
    // before D.
    const SplitCase cases[] = {
        {"London", "London", ""},
        {"Buda,Pest", "Buda", "Pest"},
        {"A, B, C,  D", "A", " D"},
    };
    for (const SplitCase &c : cases) {
        QCK store;
        ASSERT_TRUE(ReadTalmironChart(Write(TalmironRecord().SetText(kTalmironLayout.place.offset, c.name_text)), store));
        EXPECT_STREQ(store.place, c.surname) << c.name_text;
        EXPECT_STREQ(store.country, c.forename) << c.name_text;
    }
}

TEST_F(TalmironReaderTest, TextsWithoutNulEndWithTheirField)
{
    QCK store;
    TalmironRecord record;
    const std::string name(kTalmironLayout.name.size, 'n');
    const std::string place(kTalmironLayout.place.size, 'p');
    record.SetText(kTalmironLayout.name.offset, name).SetText(kTalmironLayout.place.offset, place);
    // The bytes right behind the two full fields. They would appear at the end of the texts if the
    // reader looked for a NUL instead of stopping at the field size.
    record.Set(kTalmironLayout.name.offset + name.size(), 'x');
    record.Set(kTalmironLayout.place.offset + place.size(), 'y');
    ASSERT_TRUE(ReadTalmironChart(Write(record), store));
    EXPECT_EQ(std::string(store.surname), name);
    EXPECT_EQ(std::string(store.place), place);
}

struct ZoneCase {
    unsigned char time_kind, zone_west;
    double zone;
    int dst_code;
};

TEST_F(TalmironReaderTest, TimeKindDecidesZoneAndLocalMeanTime)
{
    // The zone bytes say 1 h 30 min in each case, that is 1 + 30 / 60 = 1.5, negative unless the
    // west byte is set. Kind 0 ignores them and gives zone 0, kind 1 adds dst_code -1, and the
    // other kinds tried, 2 and 200, use the zone alone.
    const ZoneCase cases[] = {
        {0, 1, 0.0, 0}, {1, 0, -1.5, -1}, {1, 1, 1.5, -1}, {2, 0, -1.5, 0}, {200, 1, 1.5, 0},
    };
    for (const ZoneCase &c : cases) {
        QCK store;
        TalmironRecord record;
        record.Set(kTalmironLayout.time_kind, c.time_kind)
            .Set(kTalmironLayout.zone_hours, 1)
            .Set(kTalmironLayout.zone_minutes, 30)
            .Set(kTalmironLayout.zone_west, c.zone_west);
        ASSERT_TRUE(ReadTalmironChart(Write(record), store));
        EXPECT_DOUBLE_EQ(store.zone, c.zone) << int(c.time_kind) << " " << int(c.zone_west);
        EXPECT_EQ(store.dst_code, c.dst_code) << int(c.time_kind);
    }
}

TEST_F(TalmironReaderTest, DateSexAndCoordinates)
{
    QCK store;
    TalmironRecord record;
    // The year is a signed 16-bit number, low byte first: D4 FF is 0xFFD4, or 65492 - 65536 = -44.
    record.Set(kTalmironLayout.year, 0xD4).Set(kTalmironLayout.year + 1, 0xFF);
    // Neither value is a real month or day. The reader hands both over as stored and does not
    // reject the record.
    record.Set(kTalmironLayout.month, 13).Set(kTalmironLayout.day, 0);
    // 47 + 30 / 60 = 47.5 and, below, 19 + 3 / 60 = 19.05; the south and west bytes make them
    // negative.
    record.Set(kTalmironLayout.latitude_degrees, 47)
        .Set(kTalmironLayout.latitude_south, 1)
        .Set(kTalmironLayout.latitude_minutes, 30);
    record.Set(kTalmironLayout.longitude_degrees, 19)
        .Set(kTalmironLayout.longitude_west, 1)
        .Set(kTalmironLayout.longitude_minutes, 3);
    ASSERT_TRUE(ReadTalmironChart(Write(record), store));
    EXPECT_EQ(store.year, -44);
    EXPECT_EQ(store.month, 13);
    EXPECT_EQ(store.day, 0);
    EXPECT_EQ(store.gregorian, 0);
    EXPECT_EQ(store.sex, 'E');
    EXPECT_DOUBLE_EQ(store.latitude, -47.5);
    EXPECT_DOUBLE_EQ(store.longitude, -19.05);

    // Code 0, left unset above, gave 'E'. Here 1 gives 'M', and both 2 and 255 give 'F'. The first
    // pair is spelled out so that the type of the list can be deduced.
    for (const auto &[code, sex] : {std::pair{1, 'M'}, {2, 'F'}, {255, 'F'}}) {
        ASSERT_TRUE(ReadTalmironChart(Write(record.Set(kTalmironLayout.sex_code, static_cast<unsigned char>(code))), store));
        EXPECT_EQ(store.sex, sex) << code;
    }
}

struct SecondsCase {
    unsigned char code, marker;
    int qck_seconds, aaf_seconds;
};

TEST_F(TalmironReaderTest, SecondsCodeCountsOnlyWithItsMarker)
{
    // Without '@' the code counts as 0 seconds, however large. Both stores agree up to code 72,
    // and from 73 on the AAF gets 7 more. The result is not held below 60: code 87 gives the AAF
    // 66 seconds, which moves 14:30 to 14:31:06.
    const SecondsCase cases[] = {
        {200, '#', 0, 0}, {12, '@', 1, 1}, {60, '@', 28, 28}, {72, '@', 40, 40},
        {73, '@', 41, 48}, {87, '@', 59, 66}, {255, '@', 508, 515},
    };
    for (const SecondsCase &c : cases) {
        TalmironRecord record;
        record.Set(kTalmironLayout.clock_hours, 14)
            .Set(kTalmironLayout.clock_minutes, 30)
            .Set(kTalmironLayout.seconds_code, c.code)
            .Set(kTalmironLayout.seconds_marker, c.marker);
        QCK qck;
        AAF aaf;
        ASSERT_TRUE(ReadTalmironChart(Write(record), qck));
        ASSERT_TRUE(ReadTalmironChart(Write(record), aaf));
        EXPECT_DOUBLE_EQ(qck.clock_time, 14.5 + c.qck_seconds / 3600.0) << int(c.code);
        EXPECT_DOUBLE_EQ(aaf.clock_time, 14.5 + c.aaf_seconds / 3600.0) << int(c.code);
    }
}

}  // namespace
