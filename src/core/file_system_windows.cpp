#include "files.h"
#include "file_system.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "encodings.h"

namespace files {

const PathStyle kHostPathStyle = PathStyle::Windows;
const char kPathSeparator = '\\';

std::filesystem::path PathFromText(const std::string &text)
{
    // Through the system's conversion, which never throws: bytes that are
    // not UTF-8 become U+FFFD and name no file.
    return std::filesystem::path(WideFromUtf8(text));
}

std::string TextOfPath(const std::filesystem::path &path)
{
    return Utf8FromWide(path.native());
}

namespace file_system {
namespace {

// The reasons a replacement fails for, in the words the C library uses
// for them on every platform; others in the system's own words.
std::string ReplaceErrorText(DWORD error, const std::string &target)
{
    if (DirectoryExists(target.c_str()))
        return ErrorText(EISDIR);
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return ErrorText(EACCES);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ErrorText(ENOSPC);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ErrorText(ENOENT);
    default:
        return std::system_category().message(static_cast<int>(error));
    }
}

}  // namespace

std::FILE *OpenForReading(const std::string &path)
{
    return _wfopen(WideFromUtf8(path).c_str(), L"rb");
}

std::FILE *CreateNewFile(const std::string &path)
{
    const int descriptor = _wopen(WideFromUtf8(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                  _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        return nullptr;
    std::FILE *file = _fdopen(descriptor, "wb");
    if (!file)
        _close(descriptor);
    return file;
}

void RemoveFile(const std::string &path)
{
    _wremove(WideFromUtf8(path).c_str());
}

// The move is refused, and the older file kept, where that file is
// read-only or open in a program that does not share it.
std::string ReplaceTarget(const std::string &temporary_path, const std::string &target_path)
{
    const std::wstring target = WideFromUtf8(target_path);
    // Windows refuses to replace a read-only file; said here, so that Wine,
    // which replaces it, keeps it as well.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ErrorText(EACCES);
    if (MoveFileExW(WideFromUtf8(temporary_path).c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::string();
    return ReplaceErrorText(GetLastError(), target_path);
}

int Seek(std::FILE *file, long long offset, int origin)
{
    return _fseeki64(file, offset, origin);
}

long long Tell(std::FILE *file)
{
    return _ftelli64(file);
}

int SyncToDisk(std::FILE *file)
{
    return _commit(_fileno(file));
}

int ProcessId()
{
    return _getpid();
}

}  // namespace file_system
}  // namespace files
