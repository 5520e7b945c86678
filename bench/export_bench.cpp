// Export speed: CSV and NUM lines per second over stores of growing size, and
// Morinus files per second beside the floor of writing the same files with
// plain std::ofstream.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "aaf.h"
#include "chart.h"
#include "clean_file_name.h"
#include "line_formats.h"
#include "morinus_writer.h"
#include "engine.h"

namespace {

template <size_t Size>
void SetText(char (&field)[Size], const std::string &text)
{
    CopyTextField(field, static_cast<int>(Size), text.c_str());
}

void SetChart(AAF &store, int number)
{
    store.ResetChart();
    SetText(store.surname, "Sample" + std::to_string(number));
    SetText(store.forename, "Anna Maria");
    store.sex = number % 2 ? 'F' : 'M';
    store.day = 1 + number % 28;
    store.month = 1 + number % 12;
    store.year = 1900 + number % 120;
    store.clock_time = (number % 1440) / 60.0;
    store.zone = -1.0;
    store.dst_code = 60;
    store.latitude = 46.25;
    store.longitude = 20 + 7 / 60.0;
    SetText(store.place, "Szeged");
    SetText(store.country, "Hungary");
    if (number % 10 == 0)
        SetText(store.notes, "#note: from a letter, 1990\r\n#second line");
}

// Stores are filled once per size and kept for every benchmark that reads them.
AAF &StoreOf(int records)
{
    static std::map<int, std::unique_ptr<AAF>> stores;
    std::unique_ptr<AAF> &store = stores[records];
    if (!store) {
        store = std::make_unique<AAF>();
        for (int number = 0; number < records; ++number) {
            SetChart(*store, number);
            store->AppendRecord();
        }
    }
    return *store;
}

std::filesystem::path BenchFolder(const std::string &name)
{
    return std::filesystem::temp_directory_path() / ("kelmora-bench-" + name);
}

void SaveLines(benchmark::State &state, const LineFormat &format, const char *extension)
{
    const int records = static_cast<int>(state.range(0));
    AAF &store = StoreOf(records);
    const std::string path = BenchFolder("lines").string() + extension;
    for (auto _ : state) {
        if (!store.SaveLines(path.c_str(), format))
            state.SkipWithError(store.last_error.c_str());
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

void BM_SaveCsv(benchmark::State &state)
{
    SaveLines(state, kCsvLines, ".csv");
}

void BM_SaveNum(benchmark::State &state)
{
    SaveLines(state, kNumLines, ".num");
}

BENCHMARK(BM_SaveCsv)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNum)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SaveHor(benchmark::State &state)
{
    const int records = static_cast<int>(state.range(0));
    AAF &store = StoreOf(records);
    const std::filesystem::path folder = BenchFolder("hor");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
        if (const Result written = WriteMorinusFolder(store, folder.string(), kDefaultCodePage); !written)
            state.SkipWithError(written.reason().c_str());
    }
    state.SetItemsProcessed(state.iterations() * records);
    std::filesystem::remove_all(folder);
}

// The same names and bytes as BM_SaveHor, each file written with a plain
// std::ofstream and nothing else: the floor the export is compared with.
// With a true argument each file is first written under a temporary name and
// then moved over its own, the least a write that never leaves a partial
// file costs.
void PlainOfstreamFiles(benchmark::State &state, bool through_temporary)
{
    const int records = static_cast<int>(state.range(0));
    const std::filesystem::path folder = BenchFolder("ofstream");
    std::vector<std::string> paths;
    std::vector<std::string> contents;
    AAF chart;
    std::vector<char> record(kMorinusChartBufferSize);
    for (int number = 0; number < records; ++number) {
        SetChart(chart, number);
        char *end = ComposeMorinusChart(chart, FieldText(chart.notes), CodePageOrDefault(kDefaultCodePage),
                                        record.data());
        contents.emplace_back(record.data(), end);
        paths.push_back((folder / (CleanFileName(std::string(chart.surname) + " " + chart.forename) + ".hor"))
                            .string());
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        state.ResumeTiming();
        const std::string temporary = (folder / ".temporary").string();
        for (int number = 0; number < records; ++number) {
            {
                std::ofstream file(through_temporary ? temporary : paths[number], std::ios::binary);
                file.write(contents[number].data(), static_cast<std::streamsize>(contents[number].size()));
            }
            if (through_temporary)
                std::filesystem::rename(temporary, paths[number]);
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
    std::filesystem::remove_all(folder);
}

void BM_PlainOfstreamFiles(benchmark::State &state)
{
    PlainOfstreamFiles(state, false);
}

void BM_PlainOfstreamFilesMovedIntoPlace(benchmark::State &state)
{
    PlainOfstreamFiles(state, true);
}

// Wall-clock time: the file system's work happens largely outside the process.
BENCHMARK(BM_SaveHor)->Arg(100000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOfstreamFiles)->Arg(100000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOfstreamFilesMovedIntoPlace)
    ->Arg(100000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
