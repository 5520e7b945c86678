// Lookups in the table of zones: a million places spread over the globe,
// most of them at sea or deep inside one zone, and a million in the 40 by
// 40 km around Strasbourg, where every lookup walks down to the smallest
// cells along the Rhine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "zones.h"

namespace {

using Places = std::vector<std::pair<double, double>>;

Places OverTheGlobe()
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    Places places(1000000);
    for (auto &[latitude, longitude] : places) {
        latitude = std::asin(unit(random)) * 180.0 / std::numbers::pi;
        longitude = 180.0 * unit(random);
    }
    return places;
}

Places AroundStrasbourg()
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    Places places(1000000);
    for (auto &[latitude, longitude] : places) {
        latitude = 48.5734 + 0.18 * unit(random);
        longitude = 7.7521 + 0.27 * unit(random);
    }
    return places;
}

void LookUp(benchmark::State &state, const Places &places)
{
    for (auto _ : state) {
        int zones = 0;
        for (const auto &[latitude, longitude] : places) {
            const NearbyZones found = ZonesNear(latitude, longitude);
            zones += found.at_point_count + found.within_reach_count;
        }
        benchmark::DoNotOptimize(zones);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(places.size()));
}

void MillionOverTheGlobe(benchmark::State &state)
{
    static const Places places = OverTheGlobe();
    LookUp(state, places);
}
BENCHMARK(MillionOverTheGlobe)->Unit(benchmark::kMillisecond);

void MillionAroundStrasbourg(benchmark::State &state)
{
    static const Places places = AroundStrasbourg();
    LookUp(state, places);
}
BENCHMARK(MillionAroundStrasbourg)->Unit(benchmark::kMillisecond);

}  // namespace
