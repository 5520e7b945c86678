// What a zone's clock meant at a local time, from the tz database the
// program carries. The expected settings were read with Python's zoneinfo
// from the same Debian tzdata the program embeds (fold=0 gives the setting
// before a transition, fold=1 the one after; a time that does not come back
// from UTC unchanged was skipped).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "zones.h"

namespace {

struct ExpectedOffset {
    int utc_offset_seconds;
    bool daylight_saving;
    const char *abbreviation;
    bool local_mean_time;
};

struct ClockCase {
    const char *zone;
    CivilTime time;
    ClockKind kind;
    ExpectedOffset before;
    ExpectedOffset after;
};

constexpr ExpectedOffset kCet = {3600, false, "CET", false};
constexpr ExpectedOffset kCest = {7200, true, "CEST", false};

const ClockCase kClockCases[] = {
    {"Europe/Budapest", {1985, 7, 10, 14, 30, 0}, ClockKind::Unique, kCest, kCest},
    {"Europe/Budapest", {1985, 1, 10, 14, 30, 0}, ClockKind::Unique, kCet, kCet},
    {"Europe/Budapest", {1985, 3, 31, 2, 30, 0}, ClockKind::Skipped, kCet, kCest},
    {"America/New_York", {1985, 10, 27, 1, 30, 0}, ClockKind::Repeated, {-14400, true, "EDT", false},
     {-18000, false, "EST", false}},
    // War time: half an hour of summer time on India's clock.
    {"Asia/Kolkata", {1942, 9, 15, 12, 0, 0}, ClockKind::Unique, {23400, true, "+0630", false},
     {23400, true, "+0630", false}},
    // Norway kept summer time from 1959 to 1965.
    {"Europe/Oslo", {1960, 7, 1, 12, 0, 0}, ClockKind::Unique, kCest, kCest},
    {"Europe/Paris", {1976, 7, 1, 12, 0, 0}, ClockKind::Unique, kCest, kCest},
    // West Germany's summer time began only in 1980.
    {"Europe/Berlin", {1976, 7, 1, 12, 0, 0}, ClockKind::Unique, kCet, kCet},
    // Before the zone's first transition: the mean time of Budapest.
    {"Europe/Budapest", {1850, 6, 1, 12, 0, 0}, ClockKind::Unique, {4580, false, "LMT", true},
     {4580, false, "LMT", true}},
    {"Europe/Budapest", {1900, 6, 1, 12, 0, 0}, ClockKind::Unique, kCet, kCet},
    // A station not yet inhabited has no clock either.
    {"Antarctica/Troll", {1990, 1, 1, 0, 0, 0}, ClockKind::Unique, {0, false, "-00", true}, {0, false, "-00", true}},
    // A whole day skipped when Samoa crossed the date line.
    {"Pacific/Apia", {2011, 12, 30, 12, 0, 0}, ClockKind::Skipped, {-36000, true, "-10", false},
     {50400, true, "+14", false}},
    // Summer time beginning at midnight.
    {"America/Sao_Paulo", {2018, 11, 4, 0, 30, 0}, ClockKind::Skipped, {-10800, false, "-03", false},
     {-7200, true, "-02", false}},
    // The first clock set at midnight of New Year's Day jumps twelve hours
    // ahead; another, set back three hours, repeats the old year's last ones.
    {"Antarctica/McMurdo", {1956, 1, 1, 0, 30, 0}, ClockKind::Skipped, {0, false, "-00", true},
     {43200, false, "NZST", false}},
    {"Antarctica/Palmer", {1964, 12, 31, 23, 30, 0}, ClockKind::Repeated, {0, false, "-00", true},
     {-10800, true, "-03", false}},
    // Ireland's standard time is its summer one: winter counts as saving.
    {"Europe/Dublin", {2020, 1, 15, 12, 0, 0}, ClockKind::Unique, {0, true, "GMT", false}, {0, true, "GMT", false}},
    {"Europe/Dublin", {2020, 7, 15, 12, 0, 0}, ClockKind::Unique, {3600, false, "IST", false},
     {3600, false, "IST", false}},
    // British Standard Time: an hour ahead all year, not counted as saving.
    {"Europe/London", {1971, 1, 1, 0, 0, 0}, ClockKind::Unique, {3600, false, "BST", false},
     {3600, false, "BST", false}},
    // Years the cache does not keep, answered from the database each time.
    {"Europe/Budapest", {1700, 6, 1, 12, 0, 0}, ClockKind::Unique, {4580, false, "LMT", true},
     {4580, false, "LMT", true}},
    {"America/New_York", {2300, 11, 4, 1, 30, 0}, ClockKind::Repeated, {-14400, true, "EDT", false},
     {-18000, false, "EST", false}},
    // 24:00 is the next day's first second.
    {"Europe/Budapest", {1985, 3, 30, 26, 30, 0}, ClockKind::Skipped, kCet, kCest},
};

const ZoneDatabase &Database()
{
    static const std::optional<ZoneDatabase> database = [] {
        Result failure;
        std::optional<ZoneDatabase> loaded = ZoneDatabase::Load(failure);
        EXPECT_TRUE(loaded) << failure.reason() << ": " << failure.path();
        return loaded;
    }();
    return *database;
}

void ExpectOffset(const ZoneOffset &found, const ExpectedOffset &expected, const std::string &what)
{
    EXPECT_EQ(found.utc_offset_seconds, expected.utc_offset_seconds) << what;
    EXPECT_EQ(found.daylight_saving, expected.daylight_saving) << what;
    EXPECT_EQ(found.Abbreviation(), expected.abbreviation) << what;
    EXPECT_EQ(found.local_mean_time, expected.local_mean_time) << what;
}

TEST(ZoneDatabase, ClockMeaningsAgreeWithZoneinfo)
{
    ZoneYearCache cache(Database());
    // Twice: the second round answers from the cached years.
    for (int round = 0; round < 2; ++round) {
        for (const ClockCase &entry : kClockCases) {
            const CivilTime &time = entry.time;
            const std::string what = std::string(entry.zone) + " " + std::to_string(time.year) + "-" +
                                     std::to_string(time.month) + "-" + std::to_string(time.day) + " " +
                                     std::to_string(time.hour) + ":" + std::to_string(time.minute);
            const std::optional<ZoneId> zone = FindZone(entry.zone);
            ASSERT_TRUE(zone) << what;
            const std::optional<ClockMeaning> meaning = cache.Meaning(*zone, time);
            ASSERT_TRUE(meaning) << what;
            EXPECT_EQ(meaning->kind, entry.kind) << what;
            ExpectOffset(meaning->before, entry.before, what + " (before)");
            ExpectOffset(meaning->after, entry.after, what + " (after)");
        }
    }
}

TEST(ZoneDatabase, UnknownZonesAreRefused)
{
    EXPECT_FALSE(FindZone("Europe/Atlantis"));
    EXPECT_FALSE(FindZone("europe/budapest"));
    EXPECT_FALSE(FindZone(""));
    // Links and fixed zones are not in zone.tab.
    EXPECT_FALSE(FindZone("UTC"));
    EXPECT_FALSE(FindZone("US/Eastern"));

    ZoneYearCache cache(Database());
    EXPECT_FALSE(cache.Meaning(static_cast<ZoneId>(ZoneCount()), {1985, 7, 10, 12, 0, 0}));
    EXPECT_TRUE(ZoneName(static_cast<ZoneId>(ZoneCount())).empty());
}

TEST(ZoneDatabase, CatalogueNamesRoundTrip)
{
    ASSERT_GT(ZoneCount(), 0u);
    for (std::size_t id = 0; id < ZoneCount(); ++id) {
        const std::string_view name = ZoneName(static_cast<ZoneId>(id));
        EXPECT_EQ(FindZone(name), std::optional<ZoneId>(static_cast<ZoneId>(id))) << name;
    }
    EXPECT_EQ(TimeZoneDataVersion(), "2026f");
}

}  // namespace
