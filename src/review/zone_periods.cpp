#include "zone_periods.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace {

constexpr double kKilometresPerDegree = 111.2;
constexpr double kMainCityRadiusKm = 25.0;

constexpr CivilTime Local(int year, int month, int day, int hour = 0)
{
    return CivilTime{year, month, day, hour, 0, 0};
}

// zone.tab's coordinates of the main city, whose history the database gives.
struct MainCity {
    std::string_view zone;
    GeoPoint place;
};

constexpr MainCity kMainCities[] = {
    {"America/New_York", {40.7142, -74.0064}},          {"America/Detroit", {42.3314, -83.0458}},
    {"America/Kentucky/Louisville", {38.2542, -85.7594}}, {"America/Kentucky/Monticello", {36.8297, -84.8492}},
    {"America/Indiana/Indianapolis", {39.7683, -86.1581}}, {"America/Indiana/Vincennes", {38.6772, -87.5286}},
    {"America/Indiana/Winamac", {41.0514, -86.6031}},   {"America/Indiana/Marengo", {38.3756, -86.3447}},
    {"America/Indiana/Petersburg", {38.4919, -87.2786}}, {"America/Indiana/Vevay", {38.7478, -85.0672}},
    {"America/Chicago", {41.85, -87.65}},               {"America/Indiana/Tell_City", {37.9531, -86.7614}},
    {"America/Indiana/Knox", {41.2958, -86.625}},       {"America/Menominee", {45.1078, -87.6142}},
    {"America/North_Dakota/Center", {47.1164, -101.2992}}, {"America/North_Dakota/New_Salem", {46.845, -101.4108}},
    {"America/North_Dakota/Beulah", {47.2642, -101.7775}}, {"America/Denver", {39.7392, -104.9842}},
    {"America/Boise", {43.6136, -116.2025}},            {"America/Phoenix", {33.4483, -112.0733}},
    {"America/Los_Angeles", {34.0522, -118.2428}},      {"America/Anchorage", {61.2181, -149.9003}},
    {"America/Juneau", {58.3019, -134.4197}},           {"America/Sitka", {57.1764, -135.3019}},
    {"America/Metlakatla", {55.1269, -131.5764}},       {"America/Yakutat", {59.5469, -139.7272}},
    {"America/Nome", {64.5011, -165.4064}},             {"America/Adak", {51.88, -176.6581}},
    {"Pacific/Honolulu", {21.3069, -157.8583}},         {"Europe/Paris", {48.8667, 2.3333}},
    {"Asia/Bangkok", {13.75, 100.5167}},
};

constexpr std::string_view kUsZones[] = {
    "America/New_York",           "America/Detroit",           "America/Kentucky/Louisville",
    "America/Kentucky/Monticello", "America/Indiana/Indianapolis", "America/Indiana/Vincennes",
    "America/Indiana/Winamac",    "America/Indiana/Marengo",   "America/Indiana/Petersburg",
    "America/Indiana/Vevay",      "America/Chicago",           "America/Indiana/Tell_City",
    "America/Indiana/Knox",       "America/Menominee",         "America/North_Dakota/Center",
    "America/North_Dakota/New_Salem", "America/North_Dakota/Beulah", "America/Denver",
    "America/Boise",              "America/Phoenix",           "America/Los_Angeles",
    "America/Anchorage",          "America/Juneau",            "America/Sitka",
    "America/Metlakatla",         "America/Yakutat",           "America/Nome",
    "America/Adak",               "Pacific/Honolulu",
};
constexpr std::string_view kChicago[] = {"America/Chicago"};
constexpr std::string_view kNewYork[] = {"America/New_York"};
constexpr std::string_view kIndianaAndKentucky[] = {
    "America/Indiana/Indianapolis", "America/Indiana/Vincennes", "America/Indiana/Winamac",
    "America/Indiana/Marengo",      "America/Indiana/Petersburg", "America/Indiana/Vevay",
    "America/Indiana/Tell_City",    "America/Indiana/Knox",      "America/Kentucky/Louisville",
    "America/Kentucky/Monticello",
};
constexpr std::string_view kParis[] = {"Europe/Paris"};
constexpr std::string_view kBangkok[] = {"Asia/Bangkok"};

// The states' outlines as boxes: the zone's own boundary cuts them to its
// part, and a box that reaches over a neighbour only lets Central time pass
// there too.
constexpr GeoPoint kOhio[] = {{38.40, -84.82}, {41.98, -84.82}, {41.98, -80.52}, {38.40, -80.52}};
constexpr GeoPoint kKentucky[] = {{36.50, -89.57}, {39.15, -89.57}, {39.15, -81.96}, {36.50, -81.96}};
constexpr GeoPoint kTennessee[] = {{34.98, -90.31}, {36.68, -90.31}, {36.68, -81.65}, {34.98, -81.65}};
constexpr GeoPoint kGeorgia[] = {{30.36, -85.61}, {35.00, -85.61}, {35.00, -80.84}, {30.36, -80.84}};
constexpr GeoPoint kIndiana[] = {{37.77, -88.10}, {41.76, -88.10}, {41.76, -84.78}, {37.77, -84.78}};

// The free zone: its upper limit through the towns tzdata's europe file
// names after Le Corre (Arnéguy ... Collonges), closed through Switzerland,
// Italy, the sea and Spain, which lie in other zones.
constexpr GeoPoint kUnoccupiedFrance[] = {
    {43.109, -1.280}, {43.488, -0.771}, {43.890, -0.497}, {44.432, -0.213}, {44.553, -0.249}, {44.850, 0.028},
    {45.452, 0.452},  {45.743, 0.386},  {45.991, 0.413},  {46.787, 0.809},  {46.973, 0.700},  {47.128, 0.995},
    {47.343, 1.182},  {47.222, 2.069},  {47.081, 2.399},  {46.566, 3.333},  {46.481, 3.980},  {46.451, 4.120},
    {46.667, 4.369},  {46.781, 4.854},  {46.903, 5.775},  {47.092, 5.490},  {46.523, 6.025},  {46.387, 5.864},
    {46.138, 5.902},  {46.600, 6.450},  {46.500, 7.500},  {43.000, 10.000}, {41.200, 10.000}, {41.200, 8.000},
    {42.300, 3.500},  {42.500, -1.280},
};

// Moselle and Alsace: the 1871 border along Meurthe-et-Moselle, the Vosges
// crest and the Territoire de Belfort, closed over Germany and Switzerland.
constexpr GeoPoint kAlsaceMoselle[] = {
    {49.47, 5.95}, {49.11, 6.02}, {48.98, 6.02}, {48.82, 6.40}, {48.65, 6.81}, {48.51, 7.15}, {48.25, 7.07},
    {48.06, 7.00}, {47.82, 6.84}, {47.62, 7.02}, {47.45, 7.13}, {47.40, 7.70}, {49.60, 8.30}, {49.60, 5.95},
};

// Vietnam north of the 17th parallel, kept clear of Thailand; Laos and
// China lie in other zones.
constexpr GeoPoint kNorthVietnam[] = {
    {23.5, 102.0}, {23.5, 109.5}, {16.9, 109.5}, {16.9, 105.6}, {18.2, 105.6},
    {18.2, 104.4}, {18.6, 104.4}, {18.6, 103.0}, {20.6, 103.0}, {20.6, 102.0},
};

// backzone's Asia/Hanoi, which the programs do not carry (zone.tab names
// Asia/Ho_Chi_Minh for Vietnam). Its move back to +07 came in October 1954
// on a day it does not know: +08 holds to the month's end.
constexpr OffsetSpan kHanoi[] = {
    {Local(1906, 7, 1), 7 * 3600 + 6 * 60 + 30},   // Phù Liễn mean time
    {Local(1911, 5, 1), 7 * 3600},
    {Local(1942, 12, 31, 23), 8 * 3600},
    {Local(1945, 3, 14, 23), 9 * 3600},
    {Local(1945, 9, 2), 7 * 3600},
    {Local(1947, 4, 1), 8 * 3600},
};

constexpr int32_t kCentralStandardTime = -6 * 3600;

constexpr ZonePeriod UsLocalOption(CivilTime from, CivilTime until)
{
    return {MainCityPeriod::UsLocalOption, kUsZones, from, until, {}, kMainCityRadiusKm,
            AcceptedClock::StandardDuringSaving, 0, {}, {}};
}

constexpr ZonePeriod CentralTimeInState(std::span<const GeoPoint> state)
{
    return {MainCityPeriod::CentralTimeKept, kNewYork, Local(1883, 11, 18), Local(1967, 4, 30, 2), state,
            kMainCityRadiusKm, AcceptedClock::FixedOffset, kCentralStandardTime, {}, {}};
}

const ZonePeriod kPeriods[] = {
    // Summer time by local option between the wars' federal summer times.
    UsLocalOption(Local(1919, 10, 26, 2), Local(1942, 2, 9, 2)),
    UsLocalOption(Local(1945, 9, 30, 2), Local(1967, 4, 30, 2)),
    {MainCityPeriod::ChicagoOnEasternTime, kChicago, Local(1936, 3, 1, 2), Local(1936, 11, 15, 2), {},
     kMainCityRadiusKm, AcceptedClock::FixedOffset, kCentralStandardTime, {}, {}},
    CentralTimeInState(kOhio),
    CentralTimeInState(kKentucky),
    CentralTimeInState(kTennessee),
    CentralTimeInState(kGeorgia),
    CentralTimeInState(kIndiana),
    // Indiana's and Kentucky's own zones: their main cities' histories,
    // and most of the complexity came before 1970.
    {MainCityPeriod::CentralTimeKept, kIndianaAndKentucky, Local(1883, 11, 18), Local(1970, 1, 1), {},
     kMainCityRadiusKm, AcceptedClock::FixedOffset, kCentralStandardTime, {}, {}},
    {MainCityPeriod::UnoccupiedFrance, kParis, Local(1940, 6, 14, 23), Local(1942, 11, 2, 3), kUnoccupiedFrance,
     0.0, AcceptedClock::OtherZone, 0, "Europe/Monaco", {}},
    {MainCityPeriod::AlsaceMoselle, kParis, Local(1871, 5, 10), Local(1918, 11, 11, 12), kAlsaceMoselle, 0.0,
     AcceptedClock::OtherZone, 0, "Europe/Berlin", {}},
    {MainCityPeriod::NorthVietnam, kBangkok, Local(1906, 7, 1), Local(1954, 11, 1), kNorthVietnam, 0.0,
     AcceptedClock::OffsetSpans, 0, {}, kHanoi},
};

// Crossings of a ray from the point towards the east: odd inside. The
// regions lie far from the date line, so degrees serve as a plane.
bool Inside(std::span<const GeoPoint> polygon, double latitude, double longitude)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const GeoPoint &a = polygon[i];
        const GeoPoint &b = polygon[j];
        if ((a.latitude > latitude) != (b.latitude > latitude)) {
            const double crossing =
                a.longitude + (latitude - a.latitude) / (b.latitude - a.latitude) * (b.longitude - a.longitude);
            if (longitude < crossing)
                inside = !inside;
        }
    }
    return inside;
}

double KilometresApart(const GeoPoint &a, double latitude, double longitude)
{
    const double north = (latitude - a.latitude) * kKilometresPerDegree;
    const double east =
        (longitude - a.longitude) * kKilometresPerDegree * std::cos((latitude + a.latitude) / 2.0 * std::numbers::pi / 180.0);
    return std::sqrt(north * north + east * east);
}

bool NearMainCity(const ZonePeriod &period, std::string_view zone, double latitude, double longitude)
{
    if (period.main_city_radius_km <= 0.0)
        return false;
    for (const MainCity &city : kMainCities)
        if (city.zone == zone)
            return KilometresApart(city.place, latitude, longitude) < period.main_city_radius_km;
    return false;
}

}  // namespace

bool IsEarlier(const CivilTime &left, const CivilTime &right)
{
    return std::tie(left.year, left.month, left.day, left.hour, left.minute, left.second) <
           std::tie(right.year, right.month, right.day, right.hour, right.minute, right.second);
}

std::span<const ZonePeriod> ZonePeriods()
{
    return kPeriods;
}

bool PeriodHolds(const ZonePeriod &period, std::string_view zone, const CivilTime &time, double latitude,
                 double longitude)
{
    bool of_zone = false;
    for (const std::string_view name : period.zones)
        of_zone = of_zone || name == zone;
    if (!of_zone || IsEarlier(time, period.from) || !IsEarlier(time, period.until))
        return false;
    if (!period.region.empty() && !Inside(period.region, latitude, longitude))
        return false;
    return !NearMainCity(period, zone, latitude, longitude);
}

bool SpanOffsetAt(std::span<const OffsetSpan> spans, const CivilTime &time, int32_t &utc_offset_seconds)
{
    bool found = false;
    for (const OffsetSpan &span : spans) {
        if (IsEarlier(time, span.from))
            break;
        utc_offset_seconds = span.utc_offset_seconds;
        found = true;
    }
    return found;
}
