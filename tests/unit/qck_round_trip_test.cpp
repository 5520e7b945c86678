/*
 * Sends charts through a QCK file on disk and checks what comes back. A chart is copied into one
 * QCK store, written as a record, loaded into a second store and parsed there, and the two sets of
 * fields are compared. Names, date, time and coordinates must survive to the second, while the
 * zone is carried to the minute and longer texts, the sex and the dst_code are lost in ways the
 * second test spells out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "aaf.h"
#include "qck.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Coordinates and times are written in whole seconds, so the doubles are compared as seconds and
// not bit by bit. llround rounds halves away from zero, which treats west and south like east and
// north.
long long InSeconds(double hours_or_degrees)
{
    return std::llround(hours_or_degrees * 3600.0);
}

// Writes the chart of `source` as a one-record QCK file and reads it back.
void WriteAndReadBack(QCK &source, QCK &result)
{
    ScratchFolder scratch;
    const std::string path = scratch.Child("round_trip.qck");
    // AppendRecord builds its text from the fields of source, so Clear must leave the chart itself
    // alone.
    source.Clear();
    // A failed ASSERT leaves this helper and not the calling test, which then goes on to compare
    // whatever result holds.
    ASSERT_TRUE(source.AppendRecord());
    ASSERT_TRUE(source.SaveQck(path.c_str()));
    // The file must be read before the function returns, while the scratch folder is still in
    // scope.
    ASSERT_TRUE(result.Load(path.c_str()));
    result.ParseRecord();
}

// The time is kept in whole parts so that each row is exact to the second. Zones are positive to
// the west, longitudes to the east, and dst_code is in minutes or -1 for local mean time.
struct AafChart {
    const char *surname, *forename, *place, *country;
    int day, month, year;
    int hours, minutes, seconds;
    double longitude, latitude, zone;
    int dst_code;
};

// The rows sit on the edges: midnight, noon and the second before it, the last second of a year,
// coordinates one second short of 180 and 90 degrees, a negative year, and an empty surname or
// country.
const AafChart kAafCharts[] = {
    {"Kovacs", "Janos", "Szeged", "Hungary", 15, 3, 2004, 14, 30, 41, 20.15, 46.25, -1.0, 60},
    {"Caesar", "Gaius", "Rome", "Italy", 12, 7, -100, 0, 0, 0, 12.5, 41.9, -0.8333333333, 0},
    {"Last", "Second", "Date Line", "", 31, 12, 1999, 23, 59, 59,
     -(179 + 59 / 60.0 + 59 / 3600.0), -(89 + 59 / 60.0 + 59 / 3600.0), 12.0, 0},
    {"", "Noon", "Greenwich", "UK", 1, 1, 1900, 12, 0, 0, 0.0, 51.4769, 0.0, 0},
    {"Before", "Noon", "Quito", "Ecuador", 29, 2, 1584, 11, 59, 59, -78.5125, -0.22, 5.0, -1},
    {"Kim", "Min-jun", "Seoul", "Korea", 9, 10, 1971, 7, 5, 3, 126 + 58 / 60.0 + 41 / 3600.0,
     37 + 33 / 60.0 + 59 / 3600.0, -9.0, 0},
};

TEST(QckRoundTrip, AafChartKeepsNamesDateTimeAndCoordinates)
{
    for (const AafChart &c : kAafCharts) {
        AAF aaf;
        CopyTextField(aaf.surname, kChartTextSize, c.surname);
        CopyTextField(aaf.forename, kChartTextSize, c.forename);
        CopyTextField(aaf.place, kChartTextSize, c.place);
        CopyTextField(aaf.country, kChartTextSize, c.country);
        CopyTextField(aaf.notes, kNotesSize, "#ZNAM:lost in QCK");
        aaf.day = c.day, aaf.month = c.month, aaf.year = c.year;
        // The record has no column for the calendar, so the reader has to reach the same flag from
        // the year.
        aaf.gregorian = c.year > 1582;
        aaf.clock_time = c.hours + c.minutes / 60.0 + c.seconds / 3600.0;
        aaf.longitude = c.longitude;
        aaf.latitude = c.latitude;
        aaf.zone = c.zone;
        aaf.dst_code = c.dst_code;

        QCK output;
        // Assigning through Chart references copies the common base part and leaves what QCK adds
        // untouched.
        static_cast<Chart &>(output) = static_cast<const Chart &>(aaf);
        QCK input;
        WriteAndReadBack(output, input);

        const std::string label = std::string(c.surname) + "," + c.forename;
        EXPECT_STREQ(input.surname, c.surname) << label;
        EXPECT_STREQ(input.forename, c.forename) << label;
        EXPECT_STREQ(input.place, c.place) << label;
        EXPECT_STREQ(input.country, c.country) << label;
        EXPECT_EQ(input.day, c.day) << label;
        EXPECT_EQ(input.month, c.month) << label;
        EXPECT_EQ(input.year, c.year) << label;
        EXPECT_EQ(input.gregorian, aaf.gregorian) << label;
        EXPECT_EQ(InSeconds(input.clock_time), InSeconds(aaf.clock_time)) << label;
        EXPECT_EQ(InSeconds(input.longitude), InSeconds(aaf.longitude)) << label;
        EXPECT_EQ(InSeconds(input.latitude), InSeconds(aaf.latitude)) << label;
        // The zone is carried to the minute as the clock's own offset: local
        // mean time follows the longitude, summer time moves it east.
        const double expected_zone = c.dst_code == -1 ? -aaf.longitude / 15.0 : aaf.zone - c.dst_code / 60.0;
        // For Quito the longitude gives 78.5125 / 15 = 5.23417 hours, but the record holds +05:14,
        // or 5.23333. One minute of tolerance covers that rounding.
        EXPECT_NEAR(input.zone, expected_zone, 1.0 / 60.0) << label;
    }
}

TEST(QckRoundTrip, WorkedExamplesReadBackToThePrecisionQckCarries)
{
    QCK output;
    QCK input;
    CopyTextField(output.surname, kChartTextSize, "Vandermeulenbroeckhausen");
    CopyTextField(output.forename, kChartTextSize, "Ann");
    CopyTextField(output.place, kChartTextSize, "Harbourside Terraces North");
    CopyTextField(output.country, kChartTextSize, "Nowhere");
    output.day = 0, output.month = 0, output.year = -44;
    output.gregorian = 0;
    output.zone = -10.0;
    output.longitude = 151.2;
    output.latitude = -33.85;
    output.sex = 'F';
    WriteAndReadBack(output, input);
    EXPECT_STREQ(input.surname, "Vandermeulenbroeckhause");
    // The cut surname fills the name column, so there is no comma and the forename reads back
    // empty.
    EXPECT_STREQ(input.forename, "");
    EXPECT_STREQ(input.place, "Harbourside Terraces ");
    EXPECT_STREQ(input.country, "Nowh");
    EXPECT_EQ(input.day, 1);
    EXPECT_EQ(input.month, 1);
    EXPECT_EQ(input.year, -44);
    EXPECT_EQ(input.gregorian, 0);
    // The F has no place in the record, so the second store ends up with M.
    EXPECT_EQ(input.sex, 'M');
    EXPECT_DOUBLE_EQ(input.zone, -10.0);
    EXPECT_DOUBLE_EQ(input.longitude, 151.2);
    EXPECT_DOUBLE_EQ(input.latitude, -33.85);

    QCK local_mean;
    CopyTextField(local_mean.surname, kChartTextSize, "Roe");
    local_mean.dst_code = -1;
    local_mean.longitude = 2 + 20 / 60.0;
    local_mean.clock_time = 6.25;
    local_mean.year = 1502;
    local_mean.gregorian = 0;
    // The same input store is used again, so loading and parsing must replace the chart it still
    // holds.
    WriteAndReadBack(local_mean, input);
    EXPECT_DOUBLE_EQ(input.zone, -0.15);
    // The derived zone returns as an ordinary one: 9 minutes east is -0.15, and the -1 that asked
    // for it is not kept.
    EXPECT_EQ(input.dst_code, 0);
    EXPECT_EQ(input.gregorian, 0);
    EXPECT_DOUBLE_EQ(input.clock_time, 6.25);
}

}  // namespace
