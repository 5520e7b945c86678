// Throughput of the AAF store on large databases: composing records into one
// store, and loading a file and reading every record back. Run with 1M and 2M
// records to see that both grow linearly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "aaf.h"

namespace {

// Derives the varying members from the index alone, so every run composes the same records;
// members not set here keep what the store already holds.
void FillChart(AAF &store, long long index)
{
    std::snprintf(store.surname, sizeof store.surname, "Surname%lld", index);
    std::strcpy(store.forename, "Forename");
    store.sex = index % 2 ? 'F' : 'M';
    // Days stop at 28 so that each one exists in every month: index 30 gives day 3, month 7, year
    // 1930.
    store.day = static_cast<int>(index % 28) + 1;
    store.month = static_cast<int>(index % 12) + 1;
    store.year = 1900 + static_cast<int>(index % 120);
    // Seconds of a day turned into hours, so the time stays below 24: index 5400 gives 1.5.
    store.clock_time = static_cast<double>(index % 86400) / 3600.0;
    std::strcpy(store.place, "Budapest");
    std::strcpy(store.country, "Hungary");
    store.julian_day = 2415020.5 + static_cast<double>(index % 40000);
    store.latitude = 47.5;
    store.longitude = 19.05;
    store.zone = -1.0;
    store.dst_code = 0;
}

// One database file per size, made once in the temporary folder and removed
// when the benchmark ends.
struct DatabaseFiles {
    std::map<long long, std::string> paths;
    ~DatabaseFiles()
    {
        for (const auto &entry : paths)
            std::remove(entry.second.c_str());
    }
};

// An empty path marks a size whose file has not been made yet. The returned reference stays valid
// when another size is added, because map entries do not move.
const std::string &DatabaseFile(long long records)
{
    static DatabaseFiles files;
    auto &path = files.paths[records];
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() /
                ("kelmora-aaf-bench-" + std::to_string(records) + ".aaf"))
                   .string();
        AAF store;
        for (long long index = 0; index < records; ++index) {
            FillChart(store, index);
            store.AppendRecord();
        }
        store.SaveAaf(path.c_str());
    }
    return path;
}

void FormatAndAppend(benchmark::State &state)
{
    const long long records = state.range(0);
    for (auto _ : state) {
        // A new store each iteration puts the growth of its text block inside the measured time.
        AAF store;
        for (long long index = 0; index < records; ++index) {
            FillChart(store, index);
            if (!store.AppendRecord())
                state.SkipWithError("append failed");
        }
        benchmark::DoNotOptimize(store.text_length());
    }
    // Counting records makes the rates of the two sizes comparable: equal rates mean linear
    // growth.
    state.SetItemsProcessed(state.iterations() * records);
}

void LoadWalkParse(benchmark::State &state)
{
    const long long records = state.range(0);
    // Fetched before the loop, so making the file is not timed.
    const std::string &path = DatabaseFile(records);
    for (auto _ : state) {
        AAF store;
        if (!store.Load(path.c_str())) {
            state.SkipWithError("load failed");
            break;
        }
        long long read = 0;
        // Load leaves the cursor on the first record, so parsing comes before stepping; N records
        // take N parses and N - 1 successful steps.
        do {
            store.ParseRecord();
            ++read;
        } while (store.NextRecord());
        // A short walk would look fast, so a wrong count voids the result.
        if (read != records)
            state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(store.julian_day);
    }
    state.SetItemsProcessed(state.iterations() * records);
}

BENCHMARK(FormatAndAppend)->Arg(1'000'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWalkParse)->Arg(1'000'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
