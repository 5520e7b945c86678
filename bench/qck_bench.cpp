#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "qck.h"

namespace {

namespace fs = std::filesystem;

void SetSampleChart(QCK &store, long long index)
{
    CopyTextField(store.surname, kChartTextSize, "Kovacs");
    CopyTextField(store.forename, kChartTextSize, "Janos Peter");
    CopyTextField(store.place, kChartTextSize, "Szeged");
    CopyTextField(store.country, kChartTextSize, "Hungary");
    store.day = static_cast<int>(index % 28) + 1;
    store.month = static_cast<int>(index % 12) + 1;
    store.year = 1900 + static_cast<int>(index % 120);
    store.clock_time = static_cast<double>(index % 86400) / 3600.0;
    store.zone = -1.0;
    store.longitude = 20.15;
    store.latitude = -46.25;
}

void AppendRecords(QCK &store, long long records)
{
    for (long long index = 0; index < records; ++index) {
        SetSampleChart(store, index);
        store.AppendRecord();
    }
}

// The program keeps its output store for its whole life and clears it after
// each save, so its block is already grown and in memory: one untimed pass
// first, then Clear and append again.
void FormatAndAppend(benchmark::State &state)
{
    const long long records = state.range(0);
    QCK store;
    AppendRecords(store, records);
    for (auto _ : state) {
        store.Clear();
        AppendRecords(store, records);
        benchmark::DoNotOptimize(store.text());
    }
    state.SetItemsProcessed(state.iterations() * records);
}

// A new store each time: the block grows from its first size and every page
// of it is touched for the first time.
void FormatAndAppendFreshStore(benchmark::State &state)
{
    const long long records = state.range(0);
    for (auto _ : state) {
        QCK store;
        AppendRecords(store, records);
        benchmark::DoNotOptimize(store.text());
    }
    state.SetItemsProcessed(state.iterations() * records);
}

// One .qck file per size, written once and removed at exit.
class SampleFiles {
public:
    ~SampleFiles()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    const std::string &PathFor(long long records)
    {
        auto found = paths_.find(records);
        if (found != paths_.end())
            return found->second;
        fs::create_directories(folder_);
        const std::string path = (folder_ / (std::to_string(records) + ".qck")).string();
        QCK store;
        AppendRecords(store, records);
        store.SaveQck(path.c_str());
        return paths_.emplace(records, path).first->second;
    }

private:
    fs::path folder_ = fs::temp_directory_path() / "kelmora_qck_bench";
    std::map<long long, std::string> paths_;
};

SampleFiles sample_files;

bool LoadWalkAndParse(benchmark::State &state, QCK &store, const std::string &path,
                      long long records)
{
    if (!store.Load(path.c_str())) {
        state.SkipWithError("the sample file did not load");
        return false;
    }
    long long parsed = 0;
    do {
        store.ParseRecord();
        ++parsed;
    } while (store.NextRecord());
    if (parsed != records) {
        state.SkipWithError("the sample file gave a wrong number of records");
        return false;
    }
    return true;
}

void LoadWalkParseWith(benchmark::State &state, bool fresh_store)
{
    const long long records = state.range(0);
    const std::string &path = sample_files.PathFor(records);
    // The program's input store, like the output store, lives as long as the
    // program: it is warmed up with one untimed load.
    QCK kept_store;
    if (!fresh_store)
        kept_store.Load(path.c_str());
    for (auto _ : state) {
        bool loaded;
        if (fresh_store) {
            QCK store;
            loaded = LoadWalkAndParse(state, store, path, records);
        } else {
            loaded = LoadWalkAndParse(state, kept_store, path, records);
        }
        if (!loaded)
            break;
    }
    state.SetItemsProcessed(state.iterations() * records);
}

void LoadWalkParse(benchmark::State &state)
{
    LoadWalkParseWith(state, false);
}

void LoadWalkParseFreshStore(benchmark::State &state)
{
    LoadWalkParseWith(state, true);
}

}  // namespace

BENCHMARK(FormatAndAppend)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWalkParse)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatAndAppendFreshStore)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWalkParseFreshStore)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond);
