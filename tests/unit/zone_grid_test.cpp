// The zones at and near a place. The expected zones are those geo-tz's exact
// polygons give at the place and around it, written in by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "zones.h"

namespace {

// The zones at a point come in the boundary data's order; those within reach
// in none that matters, so they are sorted.
template <std::size_t Size>
std::vector<std::string> Names(const std::array<std::uint16_t, Size> &zones, int count, bool sorted)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back(ZoneGridZoneName(zones[i]));
    if (sorted)
        std::sort(names.begin(), names.end());
    return names;
}

bool Contains(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct PlaceCase {
    const char *place;
    double latitude;
    double longitude;
    std::vector<std::string> at_point;
    // Zones that must be within reach; `alone` says no other zone may be.
    std::vector<std::string> within_reach;
    bool alone;
};

TEST(ZoneGrid, FindsTheZoneAtAPlaceAndThoseAcrossANearBorder)
{
    const PlaceCase cases[] = {
        {"Budapest", 47.4979, 19.0402, {"Europe/Budapest"}, {}, true},
        {"Kolkata", 22.5726, 88.3639, {"Asia/Kolkata"}, {}, true},
        {"Oslo", 59.9139, 10.7522, {"Europe/Oslo"}, {}, true},
        {"Madrid", 40.4168, -3.7038, {"Europe/Madrid"}, {}, true},
        {"New York", 40.7128, -74.0060, {"America/New_York"}, {}, true},
        {"Sydney", -33.8688, 151.2093, {"Australia/Sydney"}, {}, true},
        // Across the Rhine from each other, some 5 km apart.
        {"Strasbourg", 48.5734, 7.7521, {"Europe/Paris"}, {"Europe/Berlin"}, false},
        {"Kehl", 48.5726, 7.8156, {"Europe/Berlin"}, {"Europe/Paris"}, false},
        {"Geneva", 46.2044, 6.1432, {"Europe/Zurich"}, {"Europe/Paris"}, false},
        // Two zones claim Xinjiang, and two a settlement of the West Bank:
        // the boundary data names the local one first.
        {"Urumqi", 43.8256, 87.6168, {"Asia/Urumqi", "Asia/Shanghai"}, {}, true},
        {"Ariel", 32.1040, 35.1710, {"Asia/Jerusalem", "Asia/Hebron"}, {}, false},
        {"Nablus", 32.2211, 35.2544, {"Asia/Hebron"}, {}, false},
        // The date line runs through Chukotka and Fiji.
        {"Chukotka east of the date line", 65.5, 180.0, {"Asia/Anadyr"}, {}, true},
        {"Chukotka west of the date line", 65.5, -180.0, {"Asia/Anadyr"}, {}, true},
        {"Taveuni", -16.85, -179.95, {"Pacific/Fiji"}, {}, true},
        {"South Pole", -90.0, 0.0, {"Antarctica/McMurdo"}, {}, true},
        {"mid-Atlantic", 30.0, -40.0, {}, {}, true},
        {"North Pole", 90.0, 0.0, {}, {}, true},
    };
    for (const PlaceCase &c : cases) {
        const NearbyZones zones = ZonesNear(c.latitude, c.longitude);
        EXPECT_EQ(Names(zones.at_point, zones.at_point_count, false), c.at_point) << c.place;
        const std::vector<std::string> nearby = Names(zones.within_reach, zones.within_reach_count, true);
        for (const std::string &name : c.within_reach)
            EXPECT_TRUE(Contains(nearby, name)) << c.place << ": " << name;
        if (c.alone) {
            EXPECT_EQ(nearby, c.within_reach) << c.place;
        }
        for (const std::string &name : c.at_point)
            EXPECT_FALSE(Contains(nearby, name)) << c.place << ": " << name;
    }
}

TEST(ZoneGrid, PlacesOffTheGlobeHaveNoZones)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double latitude, longitude;
    } places[] = {
        {nan, 19.0}, {47.5, nan}, {nan, nan},
        {infinity, 0.0}, {-infinity, 0.0}, {0.0, infinity}, {0.0, -infinity},
        {1e300, 0.0}, {0.0, -1e300}, {95.0, 19.0}, {-90.0001, 0.0},
        {47.5, 200.0}, {47.5, -180.0001}, {std::nextafter(90.0, 91.0), 0.0},
    };
    for (const auto &place : places) {
        const NearbyZones zones = ZonesNear(place.latitude, place.longitude);
        EXPECT_EQ(zones.at_point_count, 0) << place.latitude << ", " << place.longitude;
        EXPECT_EQ(zones.within_reach_count, 0) << place.latitude << ", " << place.longitude;
    }
}

TEST(ZoneGrid, NamesEveryZoneNumberAndNoOther)
{
    ASSERT_GT(ZoneGridZoneCount(), 400);
    for (int zone = 0; zone < ZoneGridZoneCount(); ++zone)
        EXPECT_NE(ZoneGridZoneName(zone).find('/'), std::string_view::npos) << zone;
    EXPECT_EQ(ZoneGridZoneName(-1), "");
    EXPECT_EQ(ZoneGridZoneName(ZoneGridZoneCount()), "");
}

}  // namespace
