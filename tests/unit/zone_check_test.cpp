// The zone check against known history: each case a chart at a real place
// and moment, with the verdict the time-zone database gives it. The offsets
// were looked up independently with Python's zoneinfo.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "chart.h"
#include "chart_checks.h"
#include "zone_check.h"

namespace {

struct ZoneCase {
    const char *what;
    double latitude;
    double longitude;
    int year, month, day;
    double clock_time;
    double zone;   // west positive
    int dst_code;
    ZoneVerdict verdict;
    const char *text_holds;   // a part of the finding's text; "" for none
    bool julian = false;
};

Chart ChartOf(const ZoneCase &c)
{
    Chart chart;
    ResetChartMembers(chart, '*');
    std::strcpy(chart.surname, "Test");
    chart.latitude = c.latitude;
    chart.longitude = c.longitude;
    chart.year = c.year;
    chart.month = c.month;
    chart.day = c.day;
    chart.gregorian = c.julian ? 0 : 1;
    chart.clock_time = c.clock_time;
    chart.zone = c.zone;
    chart.dst_code = c.dst_code;
    return chart;
}

constexpr double kBudapestLatitude = 47.4979, kBudapestLongitude = 19.0402;

const ZoneCase kCases[] = {
    {"Budapest in summer 1985 with summer time", kBudapestLatitude, kBudapestLongitude, 1985, 7, 10, 14.5, -1.0, 60,
     ZoneVerdict::Ok, ""},
    {"Budapest in summer 1985 without summer time", kBudapestLatitude, kBudapestLongitude, 1985, 7, 10, 14.5, -1.0, 0,
     ZoneVerdict::Flag,
     "Europe/Budapest used UTC+02:00 (CEST) at that moment; the chart states UTC+01:00 without summer time"},
    {"Budapest in summer 1985, summer time folded into the zone", kBudapestLatitude, kBudapestLongitude, 1985, 7, 10,
     14.5, -2.0, 0, ZoneVerdict::Ok, ""},
    {"Kolkata in 1942 on war time", 22.5726, 88.3639, 1942, 9, 15, 12.0, -6.5, 0, ZoneVerdict::Ok, ""},
    {"Kolkata in 1942 on India's standard time", 22.5726, 88.3639, 1942, 9, 15, 12.0, -5.5, 0, ZoneVerdict::Flag,
     "Asia/Kolkata used UTC+06:30 at that moment"},
    {"Oslo in summer 1960", 59.9139, 10.7522, 1960, 7, 1, 12.0, -1.0, 60, ZoneVerdict::Ok, ""},
    {"Strasbourg in 1976 on German time", 48.5734, 7.7521, 1976, 7, 1, 12.0, -1.0, 0, ZoneVerdict::Border,
     "only Europe/Berlin, within about 10 km, used UTC+01:00 (CET) then; Europe/Paris at the place used "
     "UTC+02:00 (CEST)"},
    {"New York's repeated hour, first pass", 40.7128, -74.0060, 1985, 10, 27, 1.5, 5.0, 60,
     ZoneVerdict::RepeatedHour, "01:30 came twice in America/New_York on 27.10.1985, at UTC-04:00 (EDT) and at "
                                "UTC-05:00 (EST)"},
    {"New York's repeated hour, second pass", 40.7128, -74.0060, 1985, 10, 27, 1.5, 5.0, 0,
     ZoneVerdict::RepeatedHour, ""},
    {"Budapest's skipped hour", kBudapestLatitude, kBudapestLongitude, 1985, 3, 31, 2.5, -1.0, 0,
     ZoneVerdict::SkippedHour, "02:30 did not exist in Europe/Budapest on 31.03.1985: the clocks went from "
                               "UTC+01:00 (CET) to UTC+02:00 (CEST)"},
    {"local mean time in 1850", kBudapestLatitude, kBudapestLongitude, 1850, 5, 1, 12.0, 0.0, -1,
     ZoneVerdict::NotChecked, "before 1900"},
    {"local mean time in 1985", kBudapestLatitude, kBudapestLongitude, 1985, 1, 10, 12.0, 0.0, -1, ZoneVerdict::Flag,
     "local mean time in 1985; Europe/Budapest kept CET"},
    {"a chart at sea", 30.0, -40.0, 1985, 7, 10, 12.0, 2.0, 0, ZoneVerdict::NotChecked, "no zone on land"},
    {"a chart before 1900", kBudapestLatitude, kBudapestLongitude, 1899, 12, 31, 12.0, -1.0, 0,
     ZoneVerdict::NotChecked, "before 1900"},
    {"31.12.1899 Julian, which is 12.01.1900 Gregorian", kBudapestLatitude, kBudapestLongitude, 1899, 12, 31, 12.0,
     -1.0, 0, ZoneVerdict::Ok, "", true},
    {"a chart without a place", 0.0, 0.0, 1985, 7, 10, 12.0, 0.0, 0, ZoneVerdict::NotChecked, "no place"},
};

class ZoneCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Result failure;
        checker_ = ZoneChecker::Load(failure).release();
        ASSERT_NE(checker_, nullptr) << failure.path() << ": " << failure.reason();
    }
    static void TearDownTestSuite()
    {
        delete checker_;
        checker_ = nullptr;
    }

    static ZoneChecker *checker_;
};

ZoneChecker *ZoneCheckTest::checker_ = nullptr;

TEST_F(ZoneCheckTest, KnownPlacesAndMomentsGetTheirVerdicts)
{
    for (const ZoneCase &c : kCases) {
        SCOPED_TRACE(c.what);
        const Chart chart = ChartOf(c);
        const ZoneCheckResult result = checker_->Check(chart, ZoneUnchecked::None);
        EXPECT_EQ(result.verdict, c.verdict);
        if (c.verdict == ZoneVerdict::Ok)
            continue;
        const Finding finding = ZoneFinding(result, chart);
        EXPECT_EQ(finding.kind, FindingKind::Check);
        EXPECT_EQ(finding.field, ChartField::Zone);
        EXPECT_NE(finding.text.find(c.text_holds), std::string::npos) << finding.text;
    }
}

TEST_F(ZoneCheckTest, ADoubtfulMomentIsNotChecked)
{
    Chart chart = ChartOf(kCases[0]);
    EXPECT_EQ(checker_->Check(chart, ZoneUnchecked::DoubtfulMoment).verdict, ZoneVerdict::NotChecked);
    chart.clock_time = 24.0;
    EXPECT_EQ(checker_->Check(chart, ZoneUnchecked::None).verdict, ZoneVerdict::NotChecked);
    chart.clock_time = 12.0;
    chart.latitude = 95.0;
    EXPECT_EQ(checker_->Check(chart, ZoneUnchecked::None).verdict, ZoneVerdict::NotChecked);
}

// A flagged chart gets the zone of its place: its clock time, read with the
// fixed zone and daylight saving, is the moment the database gives. The
// saving is the offset less the place's nearest standard time, where the
// formats have a code for it; a winter time that the database marks as
// saving, as Ireland's, is written as the zone itself.
TEST_F(ZoneCheckTest, TheFixGivesTheDatabasesOffset)
{
    const auto flagged = [](const char *what, double latitude, double longitude, int year, int month, int day,
                            double zone) {
        return ZoneCase{what, latitude, longitude, year, month, day, 12.0, zone, 0, ZoneVerdict::Flag, ""};
    };
    const struct {
        ZoneCase flagged;
        double zone;
        int dst_code;
        int utc_offset_minutes;
    } fixes[] = {
        {kCases[1], -1.0, 60, 120},    // Budapest summer 1985: CET with summer time
        {kCases[4], -5.5, 60, 390},    // Kolkata 1942: war time as an hour of saving
        {kCases[11], -1.0, 0, 60},     // local mean time in 1985: CET
        // London's double summer time in 1942: GMT with two hours of saving.
        {flagged("London 1942", 51.5074, -0.1278, 1942, 7, 1, -1.0), 0.0, 120, 120},
        // Lord Howe Island's half hour of saving.
        {flagged("Lord Howe 1990", -31.5553, 159.0821, 1990, 1, 10, -10.5), -10.5, 30, 660},
        // Winters the database marks as saving: Dublin, Windhoek, Casablanca in Ramadan.
        {flagged("Dublin in winter 1985", 53.3498, -6.2603, 1985, 1, 10, -1.0), 0.0, 0, 0},
        {flagged("Windhoek in winter 2000", -22.5609, 17.0658, 2000, 7, 1, -2.0), -1.0, 0, 60},
        {flagged("Casablanca in Ramadan 2019", 33.5731, -7.5898, 2019, 5, 20, -1.0), 0.0, 0, 0},
    };
    for (const auto &fix : fixes) {
        SCOPED_TRACE(fix.flagged.what);
        Chart chart = ChartOf(fix.flagged);
        const ZoneCheckResult result = checker_->Check(chart, ZoneUnchecked::None);
        ASSERT_EQ(result.verdict, ZoneVerdict::Flag);
        EXPECT_DOUBLE_EQ(result.fixed_zone, fix.zone);
        EXPECT_EQ(result.fixed_dst_code, fix.dst_code);
        chart.zone = result.fixed_zone;
        chart.dst_code = result.fixed_dst_code;
        const double offset_hours = -chart.zone + DaylightSavingHours(chart.dst_code);
        EXPECT_EQ(static_cast<int>(offset_hours * 60.0), fix.utc_offset_minutes);
        EXPECT_EQ(checker_->Check(chart, ZoneUnchecked::None).verdict, ZoneVerdict::Ok);
        const Finding finding = ZoneFixFinding(result, ChartOf(fix.flagged));
        EXPECT_EQ(finding.kind, FindingKind::ZoneFixed);
        EXPECT_NE(finding.text.find("zone set from "), std::string::npos) << finding.text;
    }
}

}  // namespace
