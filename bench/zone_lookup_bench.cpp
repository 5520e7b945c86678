// The zone database's costs: loading every zone once, as a run does, and a
// million chart times looked up through one cache, the cache filled within
// the timing as a run fills it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "zones.h"

namespace {

struct ChartTime {
    ZoneId zone;
    CivilTime time;
};

// cctz keeps what it loaded for the life of the program, so only the first
// load reads the zone files: one iteration.
void LoadEveryZone(benchmark::State &state)
{
    for (auto _ : state) {
        Result failure;
        std::optional<ZoneDatabase> database = ZoneDatabase::Load(failure);
        if (!database) {
            state.SkipWithError("the zone database did not load");
            return;
        }
        benchmark::DoNotOptimize(database);
    }
    state.counters["zones"] = static_cast<double>(ZoneCount());
}
BENCHMARK(LoadEveryZone)->Iterations(1)->Unit(benchmark::kMillisecond);

// Charts spread over 300 zones and the years 1900 to 2030, at any time of
// day.
std::vector<ChartTime> MillionChartTimes()
{
    std::mt19937 random(1985);
    std::uniform_int_distribution<int> zone(0, 299);
    std::uniform_int_distribution<int> year(1900, 2030);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> day(1, 28);
    std::uniform_int_distribution<int> minute_of_day(0, 24 * 60 - 1);
    std::vector<ChartTime> times(1'000'000);
    for (ChartTime &chart : times) {
        const int minutes = minute_of_day(random);
        chart = {static_cast<ZoneId>(zone(random)), {year(random), month(random), day(random), minutes / 60, minutes % 60, 0}};
    }
    return times;
}

void MillionCachedLookups(benchmark::State &state)
{
    Result failure;
    const std::optional<ZoneDatabase> database = ZoneDatabase::Load(failure);
    if (!database) {
        state.SkipWithError("the zone database did not load");
        return;
    }
    const std::vector<ChartTime> times = MillionChartTimes();
    for (auto _ : state) {
        ZoneYearCache cache(*database);
        std::int64_t offsets = 0;
        for (const ChartTime &chart : times) {
            offsets += cache.Meaning(chart.zone, chart.time)->before.utc_offset_seconds;
        }
        benchmark::DoNotOptimize(offsets);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(times.size()));
}
BENCHMARK(MillionCachedLookups)->Unit(benchmark::kMillisecond);

}  // namespace
