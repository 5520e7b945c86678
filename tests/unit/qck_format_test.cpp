/*
 * Fixes the exact text of a QCK record, column by column. Each test fills the fields of a QCK
 * store, has FormatRecord write one line, and compares the whole line or the part that starts at a
 * column of kQckLayout. Formatting also changes the store in places, mending day and month and
 * deriving the zone of local mean time, so several tests look at the fields again afterwards.
 * Extreme values must leave the line length and its CR LF ending intact.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qck.h"
#include "qck_layout.h"

namespace {

// The store is passed by non-const reference because FormatRecord may write mended values back,
// and the callers inspect them. The text is copied into a string before the local buffer goes
// away.
std::string Format(QCK &store)
{
    char buffer[kQckRecordBufferSize];
    return std::string(store.FormatRecord(buffer));
}

std::string Spaces(int count)
{
    return std::string(count, ' ');
}

void SetNames(QCK &store, const char *surname, const char *forename, const char *place,
              const char *country)
{
    CopyTextField(store.surname, kChartTextSize, surname);
    CopyTextField(store.forename, kChartTextSize, forename);
    CopyTextField(store.place, kChartTextSize, place);
    CopyTextField(store.country, kChartTextSize, country);
}

// The name column is 23 wide and the place column 26, hence the 15 and 11 blanks. Zones count west
// as positive, so 5.0 gives +05:00, while longitudes count east as positive, so -74.0 gives 074W.
// The sex is set but has no column.
TEST(QckFormat, WorkedExampleOne)
{
    QCK store;
    SetNames(store, "Doe", "Jane", "Springfield", "USA");
    store.day = 7, store.month = 3, store.year = 1985;
    store.clock_time = 14.5;
    store.zone = 5.0;
    store.longitude = -74.0;
    store.latitude = 40.7;
    store.sex = 'F';
    EXPECT_EQ(Format(store), "Doe,Jane" + Spaces(15) + "MAR 07, 1985" + "02:30:00 PM    " +
                                 "+05:00" + "074W00'00 " + "40N42'00 " + "Springfield,USA" +
                                 Spaces(11) + "\r\n");
}

// A dst_code of -1 means local mean time: the zone of 0.0 is ignored and computed from the
// longitude at 15 degrees an hour. East of Greenwich it comes out negative.
TEST(QckFormat, WorkedExampleTwoDerivesTheZoneOfLocalMeanTime)
{
    QCK store;
    SetNames(store, "Roe", "Richard Alan", "Old Town", "Region");
    store.day = 23, store.month = 11, store.year = 1502;
    store.clock_time = 6.25;
    store.zone = 0.0;
    store.dst_code = -1;
    store.longitude = 2 + 20 / 60.0;
    store.latitude = 48.85;
    store.gregorian = 0;
    EXPECT_EQ(Format(store), "Roe,Richard Alan" + Spaces(7) + "NOV 23, 1502" + "06:15:00 AM    " +
                                 "-00:09" + "002E20'00 " + "48N51'00 " + "Old Town,Region" +
                                 Spaces(11) + "\r\n");
    // The zone of the longitude's mean time as written: to the nearest
    // minute, 9 min 20 s giving 9 min.
    EXPECT_DOUBLE_EQ(store.zone, -9 / 60.0);
}

// The surname has 24 letters and is cut to the 23 of its column, leaving no room for a comma or
// forename. The place is cut to 21 characters, blank included, so that a comma and four letters of
// the country complete the 26.
TEST(QckFormat, WorkedExampleThreeCutsLongFieldsAndMendsTheDate)
{
    QCK store;
    SetNames(store, "Vandermeulenbroeckhausen", "Ann", "Harbourside Terraces North", "Nowhere");
    store.day = 0, store.month = 0, store.year = -44;
    store.clock_time = 0.0;
    store.zone = -10.0;
    store.longitude = 151.2;
    store.latitude = -33.85;
    store.gregorian = 0;
    EXPECT_EQ(Format(store), std::string("Vandermeulenbroeckhause") + "JAN 01,-0044" +
                                 "00:00:00 AM    " + "-10:00" + "151E12'00 " + "33S51'00 " +
                                 "Harbourside Terraces ,Nowh" + "\r\n");
    EXPECT_EQ(store.day, 1);
    EXPECT_EQ(store.month, 1);
}

// The setter is a plain function pointer, so the lambdas in the table cannot capture anything. The
// expected text may run across several columns, since it is compared over its own length from
// first_column.
struct ColumnCase {
    const char *description;
    void (*set)(QCK &);
    int first_column;
    const char *expected;
};

// Each row changes a few fields of a fresh store and relies on the defaults for the rest, such as
// JAN and 1900. Hours run from 00 to 11 with noon as 00 PM: 11.99999 is 11:59:59.964, rounds to
// 12:00:00 and so reads 00:00:00 PM. Summer time is subtracted from the zone in hours: 0.5 with
// code 60 gives -0.5, written -00:30. A number below 10 gets a leading 0 before its sign, so -12
// takes four characters and pushes the later columns right.
const ColumnCase kColumnCases[] = {
    {"surname of 22 bytes takes the comma alone",
     [](QCK &s) { SetNames(s, "ABCDEFGHIJKLMNOPQRSTUV", "Ann", "", ""); }, kQckLayout.name.first,
     "ABCDEFGHIJKLMNOPQRSTUV,JAN"},
    {"empty surname", [](QCK &s) { SetNames(s, "", "Ann", "", ""); }, kQckLayout.name.first,
     ",Ann                   JAN"},
    {"midnight", [](QCK &s) { s.clock_time = 0.0; }, kQckLayout.hours.first, "00:00:00 AM"},
    {"noon", [](QCK &s) { s.clock_time = 12.0; }, kQckLayout.hours.first, "00:00:00 PM"},
    {"half past eleven at night", [](QCK &s) { s.clock_time = 23.5; }, kQckLayout.hours.first, "11:30:00 PM"},
    {"rounding up to noon stays afternoon", [](QCK &s) { s.clock_time = 11.99999; }, kQckLayout.hours.first,
     "00:00:00 PM"},
    {"rounding carries into the hour", [](QCK &s) { s.clock_time = 10.99999; }, kQckLayout.hours.first,
     "11:00:00 AM"},
    {"local mean time west", [](QCK &s) { s.dst_code = -1, s.longitude = -75.0; }, kQckLayout.zone_sign.first,
     "+05:00075W"},
    {"summer time moves the zone an hour east", [](QCK &s) { s.dst_code = 60, s.zone = -1.0; }, kQckLayout.zone_sign.first,
     "-02:00"},
    {"half an hour of summer time west", [](QCK &s) { s.dst_code = 30, s.zone = 3.5; }, kQckLayout.zone_sign.first,
     "+03:00"},
    {"double summer time at Greenwich", [](QCK &s) { s.dst_code = 120, s.zone = 0.0; }, kQckLayout.zone_sign.first,
     "-02:00"},
    {"summer time across Greenwich", [](QCK &s) { s.dst_code = 60, s.zone = 0.5; }, kQckLayout.zone_sign.first,
     "-00:30"},
    {"New Zealand summer", [](QCK &s) { s.dst_code = 60, s.zone = -12.0; }, kQckLayout.zone_sign.first, "-13:00"},
    {"a code no format names moves nothing", [](QCK &s) { s.dst_code = 45, s.zone = 5.0; }, kQckLayout.zone_sign.first,
     "+05:00"},
    {"negative day", [](QCK &s) { s.day = -8; }, kQckLayout.day.first, "0-8, 1900"},
    {"negative clock time, each part", [](QCK &s) { s.clock_time = -(7 + 20 / 60.0 + 41 / 3600.0); },
     kQckLayout.hours.first, "0-7:0-20:0-40 AM"},
    {"a negative two-digit value", [](QCK &s) { s.day = -12; }, kQckLayout.day.first, "0-12, 1900"},
    {"zone of Greenwich", [](QCK &s) { s.zone = 0.0; }, kQckLayout.zone_sign.first, "+00:00000E00'00 00N00'00 "},
    {"zone east with minutes", [](QCK &s) { s.zone = -5.5; }, kQckLayout.zone_sign.first, "-05:30"},
    {"longitude below ten degrees west", [](QCK &s) { s.longitude = -7.5; }, kQckLayout.longitude.degrees.first, "007W30'00 "},
    {"year 0", [](QCK &s) { s.year = 0; }, kQckLayout.year.first, " 0000"},
    {"year -1", [](QCK &s) { s.year = -1; }, kQckLayout.year.first, "-0001"},
    {"place of 30 bytes keeps 21",
     [](QCK &s) { SetNames(s, "", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", ""); }, kQckLayout.place.first,
     "ABCDEFGHIJKLMNOPQRSTU,    "},
    {"place of 21 bytes leaves four for the country",
     [](QCK &s) { SetNames(s, "", "", "ABCDEFGHIJKLMNOPQRSTU", "Country123"); }, kQckLayout.place.first,
     "ABCDEFGHIJKLMNOPQRSTU,Coun"},
    {"month above 12 is written as January", [](QCK &s) { s.month = 13; }, kQckLayout.month.first, "JAN"},
    {"negative month is written as January", [](QCK &s) { s.month = -4; }, kQckLayout.month.first, "JAN"},
    {"year beyond 9999 is clamped", [](QCK &s) { s.year = 12345; }, kQckLayout.year.first, " 9999"},
    {"year below -9999 is clamped", [](QCK &s) { s.year = -20000; }, kQckLayout.year.first, "-9999"},
    {"a three-digit day shifts the later columns", [](QCK &s) { s.day = 123; }, kQckLayout.day.first,
     "123, 1900"},
};

TEST(QckFormat, ColumnsOfSingleValues)
{
    for (const ColumnCase &c : kColumnCases) {
        // A new store per row keeps the values FormatRecord writes back from leaking into the next
        // row.
        QCK store;
        c.set(store);
        const std::string record = Format(store);
        // The size is asserted first because substr throws when its start lies past the end. Rows
        // that shift columns must still give the full length, so the overflow is cut at the end of
        // the line.
        ASSERT_EQ(record.size(), size_t{kQckLayout.record_length()}) << c.description;
        EXPECT_EQ(record.substr(kQckLayout.line_length), "\r\n") << c.description;
        EXPECT_EQ(record.substr(c.first_column, std::strlen(c.expected)), c.expected)
            << c.description;
    }
}

// The month is corrected in the store, but the year is clamped in the text alone: 12345 is written
// as 9999 and stays 12345 here. Local mean time does replace the zone, 75 degrees west giving 75 /
// 15 = 5 hours.
TEST(QckFormat, OutOfRangeValuesAreMendedOrKept)
{
    QCK store;
    store.month = 13;
    store.year = 12345;
    Format(store);
    EXPECT_EQ(store.month, 1);
    EXPECT_EQ(store.year, 12345);

    QCK local_mean;
    local_mean.dst_code = -1;
    local_mean.longitude = -75.0;
    Format(local_mean);
    EXPECT_DOUBLE_EQ(local_mean.zone, 5.0);

    // Summer time is written into the zone column only.
    QCK summer;
    summer.zone = -1.0;
    summer.dst_code = 60;
    Format(summer);
    // If the hour were also stored in the zone, formatting the same chart twice would subtract it
    // twice and write -03:00 instead of -02:00.
    EXPECT_DOUBLE_EQ(summer.zone, -1.0);
    EXPECT_EQ(summer.dst_code, 60);
}

// The day alone needs 11 characters in a two-character column, and the hours and degrees lie far
// outside their ranges.
TEST(QckFormat, WildValuesStillGiveOneLineOf101Characters)
{
    QCK store;
    store.day = -2147483647;
    store.clock_time = 1e300;
    store.zone = -1e300;
    store.longitude = 1e9;
    store.latitude = -1e9;
    // The country is filled directly to its last usable byte, with the terminator set by hand, to
    // give the longest text the field can hold.
    std::memset(store.country, 'x', kChartTextSize - 1);
    store.country[kChartTextSize - 1] = '\0';
    const std::string record = Format(store);
    EXPECT_EQ(record.size(), size_t{kQckLayout.record_length()});
    EXPECT_EQ(record.substr(kQckLayout.line_length), "\r\n");
}

TEST(QckFormat, NullBufferWritesNothing)
{
    QCK store;
    // FormatRecord is called directly because the Format helper would build a std::string from the
    // null result, which is not allowed.
    EXPECT_EQ(store.FormatRecord(nullptr), nullptr);
}

}  // namespace
