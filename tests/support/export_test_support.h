#pragma once
// Charts, scratch folders and file reading shared by the export tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "aaf.h"

template <size_t Size>
void SetText(char (&field)[Size], const std::string &text)
{
    CopyTextField(field, static_cast<int>(Size), text.c_str());
}

// The chart of the worked examples: Anna Sample, Szeged, 5 March 1971.
inline void SetSampleAnna(AAF &store)
{
    store.ResetChart();
    SetText(store.surname, "Sample");
    SetText(store.forename, "Anna");
    store.sex = 'F';
    store.day = 5;
    store.month = 3;
    store.year = 1971;
    store.gregorian = 1;
    store.clock_time = 14.5;
    store.zone = -1.0;
    store.dst_code = 0;
    store.latitude = 46.25;
    store.longitude = 20 + 7 / 60.0;
    SetText(store.place, "Szeged");
    SetText(store.country, "Hungary");
}

inline std::string ReadWholeFile(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A fresh folder under the system's temporary folder, removed with its files.
// The random part keeps two builds running the same test apart.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("kelmora-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                 std::to_string(std::random_device()()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }
    std::string Child(const std::string &name) const { return (path_ / name).string(); }

    // Names of the files and folders directly inside, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};
