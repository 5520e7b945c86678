#pragma once
// The one scratch folder of the tests, whole-file reading and writing, and
// splitting what was read.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

inline std::string ReadWholeFile(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The pieces of `text` between its separators, an empty one included.
inline std::vector<std::string> Split(const std::string &text, const std::string &separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + separator.size())
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The text up to its first line end.
inline std::string FirstLine(const std::string &text)
{
    return text.substr(0, text.find('\n'));
}

// A fresh folder under the system's temporary folder, removed with its files.
// The random part keeps two builds running the same test apart.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "kelmora-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                           std::to_string(std::random_device()());
        std::replace(name.begin(), name.end(), '/', '_');   // parameterised tests
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // Files a test made unreadable are removed too, as far as the system lets.
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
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
