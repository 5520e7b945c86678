/*
 * Carries out the file layer's requests through POSIX and C library calls, passing path bytes on
 * unconverted; failures stay in errno, except that ReplaceTarget returns its error as text.
 */
#include "files.h"
#include "file_system.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace files {

const PathStyle kHostPathStyle = PathStyle::Posix;
const char kPathSeparator = '/';

std::filesystem::path PathFromText(const std::string &text)
{
    return std::filesystem::path(text);
}

std::string TextOfPath(const std::filesystem::path &path)
{
    return path.string();
}

namespace file_system {

std::FILE *OpenForReading(const std::string &path)
{
    return std::fopen(path.c_str(), "rb");
}

std::FILE *CreateNewFile(const std::string &path)
{
    // The "x" makes the open fail on an existing file instead of truncating it.
    return std::fopen(path.c_str(), "wbx");
}

void RemoveFile(const std::string &path)
{
    std::remove(path.c_str());
}

std::string ReplaceTarget(const std::string &temporary_path, const std::string &target_path)
{
    std::error_code code;
    // Replaces an existing target in one step, but only within one file system; the error_code
    // overload does not throw.
    std::filesystem::rename(temporary_path, target_path, code);
    return code ? code.message() : std::string();
}

int Seek(std::FILE *file, long long offset, int origin)
{
    return fseeko(file, static_cast<off_t>(offset), origin);
}

long long Tell(std::FILE *file)
{
    return static_cast<long long>(ftello(file));
}

int SyncToDisk(std::FILE *file)
{
    // fsync covers only what has left stdio's buffer, so the caller must fflush first.
    return fsync(fileno(file));
}

int ProcessId()
{
    return static_cast<int>(getpid());
}

}  // namespace file_system
}  // namespace files
