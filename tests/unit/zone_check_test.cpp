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
    // Faults in the periods where the database has only the main city's
    // history, which the periods must not hide.
    {"New York City itself in summer 1950 on standard time", 40.7128, -74.0060, 1950, 7, 1, 12.0, 5.0, 0,
     ZoneVerdict::Flag, "America/New_York used UTC-04:00 (EDT) at that moment"},
    {"Albany in summer 1943 on standard time: war time was federal", 42.6526, -73.7562, 1943, 7, 1, 12.0, 5.0, 0,
     ZoneVerdict::Flag, "America/New_York used UTC-04:00 (EWT)"},
    {"Atlanta in 1975 on Central time", 33.7490, -84.3880, 1975, 1, 15, 12.0, 6.0, 0, ZoneVerdict::Flag, ""},
    {"Bordeaux, occupied, in January 1941 on Monaco's clock", 44.8378, -0.5792, 1941, 1, 15, 12.0, -1.0, 0,
     ZoneVerdict::Flag, "Europe/Paris used UTC+02:00 (CEST)"},
    {"Nancy, French in 1910, on German time", 48.6921, 6.1844, 1910, 7, 1, 12.0, -1.0, 0, ZoneVerdict::Flag,
     "Europe/Paris used UTC+00:09:21 (PMT)"},
    {"Hanoi in 1960 at +08", 21.0285, 105.8542, 1960, 7, 1, 12.0, -8.0, 0, ZoneVerdict::Flag,
     "Asia/Bangkok used UTC+07:00"},
    // UTC+00:00 where no zone near used it: perhaps the moment in universal time.
    {"an Indian chart in UTC+00:00", 21.1458, 79.0882, 1980, 5, 10, 12.0, 0.0, 0, ZoneVerdict::UniversalTime,
     "stated in universal time? The chart states UTC+00:00, which no zone at or near the place used then; "
     "Asia/Kolkata used UTC+05:30 (IST)"},
    {"Lisbon in summer 1990 in UTC+00:00, its winter time", 38.7223, -9.1393, 1990, 7, 1, 12.0, 0.0, 0,
     ZoneVerdict::Flag, "; summer time forgotten or added"},
    {"Accra in UTC+00:00", 5.6037, -0.1870, 1990, 7, 1, 12.0, 0.0, 0, ZoneVerdict::Ok, ""},
    // Two zones claim Xinjiang: each is named, the boundary data's first first.
    {"Urumqi on Urumqi's clock", 43.8256, 87.6168, 1990, 7, 1, 12.0, -6.0, 0, ZoneVerdict::Ok, ""},
    {"Urumqi on Beijing's summer time", 43.8256, 87.6168, 1990, 7, 1, 12.0, -8.0, 60, ZoneVerdict::Ok, ""},
    {"Urumqi at +07", 43.8256, 87.6168, 1990, 7, 1, 12.0, -7.0, 0, ZoneVerdict::Flag,
     "Asia/Urumqi used UTC+06:00 at that moment; the chart states UTC+07:00 without summer time (also at the "
     "place: Asia/Shanghai UTC+09:00 (CDT)); no single explanation"},
    // The repeated hour of a zone's first change: Inuvik's placeholder, then
    // Pacific time; Detroit's local mean time, then Central time.
    {"Inuvik on 31.12.1952 at 20:00 on Pacific time", 68.3607, -133.7230, 1952, 12, 31, 20.0, 8.0, 0,
     ZoneVerdict::RepeatedHour, ""},
    {"Inuvik on 31.12.1952 at 20:00 in tzdata's placeholder", 68.3607, -133.7230, 1952, 12, 31, 20.0, 0.0, 0,
     ZoneVerdict::UniversalTime, ""},
    {"Detroit on 31.12.1904 at 23:45 in local mean time", 42.3314, -83.0458, 1904, 12, 31, 23.75, 5.5, -1,
     ZoneVerdict::RepeatedHour, ""},
    {"Detroit on 31.12.1904 at 23:45 on Central time", 42.3314, -83.0458, 1904, 12, 31, 23.75, 6.0, 0,
     ZoneVerdict::RepeatedHour, ""},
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

// Sound charts of the periods where the database gives a zone its main
// city's history: the offset part of the zone used then differs from the
// main city, is told with its reason and is never fixed. The main city's
// offsets are Python's zoneinfo's; the others are those tzdata's comments
// and backzone give (Europe/Monaco's and Europe/Berlin's clocks, Asia/Hanoi).
TEST_F(ZoneCheckTest, SoundChartsOfTheMainCityPeriodsDifferFromTheMainCity)
{
    const struct {
        ZoneCase chart;
        MainCityPeriod period;
    } cases[] = {
        // America/New_York: EDT; Albany without summer time.
        {{"Albany in summer 1950 on standard time", 42.6526, -73.7562, 1950, 7, 1, 12.0, 5.0, 0,
          ZoneVerdict::MainCity,
          "differs from the zone's main city: America/New_York used UTC-04:00 (EDT) then, the history of its main "
          "city; the chart states UTC-05:00 without summer time, the UTC-05:00 that places without summer time "
          "kept: before 1967 summer time in the US was a local option"},
         MainCityPeriod::UsLocalOption},
        // America/Los_Angeles: PDT.
        {{"San Francisco in summer 1950 on standard time", 37.7749, -122.4194, 1950, 7, 1, 12.0, 8.0, 0,
          ZoneVerdict::MainCity, "local option"},
         MainCityPeriod::UsLocalOption},
        // America/Chicago: EST, Chicago alone.
        {{"Milwaukee in summer 1936 on Central time", 43.0389, -87.9065, 1936, 7, 1, 12.0, 6.0, 0,
          ZoneVerdict::MainCity, "Chicago alone was on Eastern time"},
         MainCityPeriod::ChicagoOnEasternTime},
        // America/New_York: EST.
        {{"Atlanta in 1955 on Central time", 33.7490, -84.3880, 1955, 1, 15, 12.0, 6.0, 0, ZoneVerdict::MainCity,
          "Ohio, Kentucky, Tennessee, Indiana and Georgia"},
         MainCityPeriod::CentralTimeKept},
        {{"Columbus, Ohio in 1960 on Central time", 39.9612, -82.9988, 1960, 1, 15, 12.0, 6.0, 0,
          ZoneVerdict::MainCity, "Central time"},
         MainCityPeriod::CentralTimeKept},
        // America/Indiana/Indianapolis: EST.
        {{"Bloomington, Indiana in 1965 on Central time", 39.1653, -86.5264, 1965, 1, 15, 12.0, 6.0, 0,
          ZoneVerdict::MainCity, "Central time"},
         MainCityPeriod::CentralTimeKept},
        // Europe/Paris: CEST; Europe/Monaco: WEST.
        {{"Lyon in January 1941 on Monaco's clock", 45.7640, 4.8357, 1941, 1, 15, 12.0, 0.0, 60,
          ZoneVerdict::MainCity, "the UTC+01:00 of Europe/Monaco that the unoccupied zone kept"},
         MainCityPeriod::UnoccupiedFrance},
        {{"Nice in January 1941 on Monaco's clock", 43.7102, 7.2620, 1941, 1, 15, 12.0, -1.0, 0,
          ZoneVerdict::MainCity, "unoccupied zone"},
         MainCityPeriod::UnoccupiedFrance},
        // Europe/Paris: PMT and WEST; Europe/Berlin: CET and CEST.
        {{"Strasbourg in 1910 on German time", 48.5734, 7.7521, 1910, 7, 1, 12.0, -1.0, 0, ZoneVerdict::MainCity,
          "Europe/Paris used UTC+00:09:21 (PMT) then"},
         MainCityPeriod::AlsaceMoselle},
        {{"Metz in summer 1917 on German summer time", 49.1193, 6.1757, 1917, 7, 1, 12.0, -1.0, 60,
          ZoneVerdict::MainCity, "the UTC+02:00 of Europe/Berlin that Alsace and Moselle kept"},
         MainCityPeriod::AlsaceMoselle},
        // Asia/Bangkok: +07; Asia/Hanoi: +08, then +09 in 1945.
        {{"Hanoi in 1950 at +08", 21.0285, 105.8542, 1950, 7, 1, 12.0, -8.0, 0, ZoneVerdict::MainCity,
          "north Vietnam kept before 1954"},
         MainCityPeriod::NorthVietnam},
        {{"Hanoi in May 1945 at +09", 21.0285, 105.8542, 1945, 5, 1, 12.0, -9.0, 0, ZoneVerdict::MainCity,
          "Asia/Bangkok used UTC+07:00 then"},
         MainCityPeriod::NorthVietnam},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chart.what);
        const Chart chart = ChartOf(c.chart);
        const ZoneCheckResult result = checker_->Check(chart, ZoneUnchecked::None);
        ASSERT_EQ(result.verdict, ZoneVerdict::MainCity);
        EXPECT_EQ(result.period, c.period);
        EXPECT_FALSE(result.Fixable());
        const Finding finding = ZoneFinding(result, chart);
        EXPECT_EQ(finding.detail, static_cast<int>(CheckKind::ZoneDiffersFromMainCity));
        EXPECT_NE(finding.text.find(c.chart.text_holds), std::string::npos) << finding.text;
    }
}

// A flag that more than one thing explains, or none of the three, keeps
// its zone: the same offset can be the clock of another zone. So does one
// whose zones disagree, or whose place kept no zone to write.
TEST_F(ZoneCheckTest, FlagsWithoutOneExplanationAreNotFixed)
{
    const auto flagged = [](const char *what, double latitude, double longitude, int year, int month, int day,
                            double zone) {
        return ZoneCase{what, latitude, longitude, year, month, day, 12.0, zone, 0, ZoneVerdict::Flag, ""};
    };
    const struct {
        ZoneCase flagged;
        ZoneNotFixed why;
        const char *text_holds;
    } cases[] = {
        {flagged("Kolkata in 1990 at +06:30", 22.5726, 88.3639, 1990, 7, 1, -6.5), ZoneNotFixed::NoExplanation,
         "; no single explanation, so a zone fix leaves it"},
        {flagged("Tokyo in 1990 at +10", 35.6762, 139.6503, 1990, 7, 1, -10.0), ZoneNotFixed::NoExplanation, ""},
        {flagged("Nancy in 1910 on German time", 48.6921, 6.1844, 1910, 7, 1, -1.0), ZoneNotFixed::NoExplanation,
         ""},
        {flagged("Urumqi at +07", 43.8256, 87.6168, 1990, 7, 1, -7.0), ZoneNotFixed::NoExplanation,
         "(also at the place: Asia/Shanghai UTC+09:00 (CDT))"},
        // Europe/Paris CEST, Europe/Berlin 5 km off CET: the sign turned of
        // one, but they disagree.
        {flagged("Strasbourg in summer 1976 at -02", 48.5734, 7.7521, 1976, 7, 1, 2.0), ZoneNotFixed::ZonesDisagree,
         "(within about 10 km: Europe/Berlin UTC+01:00 (CET)); its sign turned; the zones there disagree"},
        // Dumont d'Urville kept +10 until 1956, and tzdata's placeholder
        // after: nothing to write.
        {flagged("Dumont d'Urville in 1954 at +10", -66.6628, 140.0014, 1954, 7, 1, -10.0),
         ZoneNotFixed::NoZoneToWrite, "local mean time or no zone's"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flagged.what);
        const Chart chart = ChartOf(c.flagged);
        const ZoneCheckResult result = checker_->Check(chart, ZoneUnchecked::None);
        ASSERT_EQ(result.verdict, ZoneVerdict::Flag);
        EXPECT_EQ(result.not_fixed, c.why);
        EXPECT_FALSE(result.Fixable());
        const Finding finding = ZoneFinding(result, chart);
        EXPECT_NE(finding.text.find(c.text_holds), std::string::npos) << finding.text;
    }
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
        // The sign turned.
        {flagged("Tokyo in 1990 at -09", 35.6762, 139.6503, 1990, 7, 1, 9.0), -9.0, 0, 540},
        // A settlement two zones claim, which agree: the boundary data's
        // first is written.
        {flagged("Ariel in winter 1990 at +03", 32.1040, 35.1710, 1990, 1, 15, -3.0), -2.0, 0, 120},
        // Chicago itself, on Eastern time in 1936.
        {flagged("Chicago in summer 1936 on Central time", 41.8781, -87.6298, 1936, 7, 1, 6.0), 5.0, 0, -300},
    };
    for (const auto &fix : fixes) {
        SCOPED_TRACE(fix.flagged.what);
        Chart chart = ChartOf(fix.flagged);
        const ZoneCheckResult result = checker_->Check(chart, ZoneUnchecked::None);
        ASSERT_EQ(result.verdict, ZoneVerdict::Flag);
        ASSERT_TRUE(result.Fixable());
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
        EXPECT_EQ(finding.text.find("Asia/Hebron"), std::string::npos) << finding.text;
    }
}

}  // namespace
