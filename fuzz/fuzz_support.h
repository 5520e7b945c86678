#pragma once
// A private scratch folder for one fuzzing process: the stores read from and
// write to real files, so each input is written to a file there first.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

class FuzzScratch {
public:
    FuzzScratch()
    {
        const std::filesystem::path shared_memory = "/dev/shm";
        std::error_code code;
        const std::filesystem::path base = std::filesystem::is_directory(shared_memory, code)
                                               ? shared_memory
                                               : std::filesystem::temp_directory_path();
        folder_ = base / ("kelmora-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_, code);
    }
    ~FuzzScratch()
    {
        std::error_code code;
        std::filesystem::remove_all(folder_, code);
    }

    // Writes the input to the file `name` in the folder and returns its path.
    std::string WriteInput(const char *name, const uint8_t *data, size_t size)
    {
        const std::string path = (folder_ / name).string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
        return path;
    }

    std::string PathOf(const char *name) const { return (folder_ / name).string(); }

    // Removes everything written into the folder but keeps the folder.
    void Empty()
    {
        std::error_code code;
        for (const auto &entry : std::filesystem::directory_iterator(folder_, code))
            std::filesystem::remove_all(entry.path(), code);
    }

private:
    std::filesystem::path folder_;
};

// Loads the input into the store and checks each record it holds, as the
// conversion run walks an input file; a cap keeps one input quick.
template <typename Store, typename Check>
void CheckEveryRecord(FuzzScratch &scratch, const char *name, const uint8_t *data, size_t size,
                      Store &input, Check check)
{
    const std::string path = scratch.WriteInput(name, data, size);
    if (!input.Load(path.c_str()))
        return;
    int records = 0;
    do {
        input.ParseRecord();
        check(input);
    } while (input.NextRecord() && ++records < 10000);
}

// Aborts, so that the fuzzer keeps the input, when a written record does not
// come back as the same bytes.
inline void RequireSameRecord(const char *first, const char *second)
{
    if (std::strcmp(first, second) != 0) {
        std::fprintf(stderr, "record written:\n%s\nread back and written again:\n%s\n", first, second);
        std::abort();
    }
}
