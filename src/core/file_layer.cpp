#include "file_layer.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include "wide_text.h"
// windows.h names CreateDirectoryA so; the layer's own function keeps its name.
#undef CreateDirectory
#define KELMORA_GETPID _getpid
#else
#include <unistd.h>
#define KELMORA_GETPID getpid
#endif

namespace files {

std::string ErrorText(int error_number)
{
    return std::strerror(error_number);
}

std::filesystem::path PathFromText(const std::string &text)
{
#ifdef _WIN32
    // Through the system's conversion, which never throws: bytes that are
    // not UTF-8 become U+FFFD and name no file.
    return std::filesystem::path(WideFromUtf8(text));
#else
    return std::filesystem::path(text);
#endif
}

std::string TextOfPath(const std::filesystem::path &path)
{
#ifdef _WIN32
    return Utf8FromWide(path.native());
#else
    return path.string();
#endif
}

namespace {

std::FILE *OpenForReading(const std::string &path)
{
#ifdef _WIN32
    return _wfopen(WideFromUtf8(path).c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

// A file that must not exist yet, opened for writing; null, with errno set
// (EEXIST when it exists), otherwise.
std::FILE *CreateNewFile(const std::string &path)
{
#ifdef _WIN32
    const int descriptor = _wopen(WideFromUtf8(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                  _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        return nullptr;
    std::FILE *file = _fdopen(descriptor, "wb");
    if (!file)
        _close(descriptor);
    return file;
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

void RemoveFile(const std::string &path)
{
#ifdef _WIN32
    _wremove(WideFromUtf8(path).c_str());
#else
    std::remove(path.c_str());
#endif
}

#ifdef _WIN32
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
#endif

// Puts the temporary file in the target's place; the error text, or empty.
// On Windows the move is refused, and the older file kept, where that file
// is read-only or open in a program that does not share it.
std::string ReplaceTarget(const std::string &temporary_path, const std::string &target_path)
{
#ifdef _WIN32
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
#else
    std::error_code code;
    std::filesystem::rename(temporary_path, target_path, code);
    return code ? code.message() : std::string();
#endif
}

int Seek(std::FILE *file, long long offset, int origin)
{
#ifdef _WIN32
    return _fseeki64(file, offset, origin);
#else
    return fseeko(file, static_cast<off_t>(offset), origin);
#endif
}

long long Tell(std::FILE *file)
{
#ifdef _WIN32
    return _ftelli64(file);
#else
    return static_cast<long long>(ftello(file));
#endif
}

// Hands the file's written content to the disk; 0 on success.
int SyncToDisk(std::FILE *file)
{
#ifdef _WIN32
    return _commit(_fileno(file));
#else
    return fsync(fileno(file));
#endif
}

std::string FolderOf(const std::string &path)
{
    const size_t slash = path.find_last_of(
#ifdef _WIN32
        "\\/:"
#else
        "/"
#endif
    );
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

OutputsInMemory *outputs_in_memory = nullptr;

}  // namespace

OutputsInMemory::OutputsInMemory()
{
    outputs_in_memory = this;
}

OutputsInMemory::~OutputsInMemory()
{
    outputs_in_memory = nullptr;
}

InputFile::~InputFile()
{
    Close();
}

bool InputFile::Open(const char *path)
{
    Close();
    errno = 0;
    file_ = OpenForReading(path);
    if (!file_) {
        error_ = ErrorText(errno);
        return false;
    }
    return true;
}

long long InputFile::Size()
{
    if (!file_)
        return -1;
    if (Seek(file_, 0, SEEK_END) != 0) {
        error_ = ErrorText(errno);
        return -1;
    }
    const long long size = Tell(file_);
    if (size < 0 || Seek(file_, 0, SEEK_SET) != 0) {
        error_ = ErrorText(errno);
        return -1;
    }
    return size;
}

size_t InputFile::Read(void *buffer, size_t count)
{
    if (!file_)
        return 0;
    errno = 0;
    const size_t got = std::fread(buffer, 1, count, file_);
    if (got < count && std::ferror(file_))
        error_ = ErrorText(errno);
    return got;
}

void InputFile::Close()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

SafeOutputFile::~SafeOutputFile()
{
    Discard();
}

bool SafeOutputFile::Open(const char *target_path, size_t stream_buffer_size)
{
    Discard();
    error_.clear();
    if (!target_path || !*target_path) {
        error_ = failure_text::kNoFileName;
        return false;
    }
    target_path_ = target_path;
    in_memory_ = outputs_in_memory != nullptr;
    if (in_memory_) {
        memory_.clear();
        return true;
    }
    // The temporary file lies in the target's folder so that the final move
    // never crosses file systems. "x" refuses to open a file that exists.
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_path_ = FolderOf(target_path_) + ".kelmora-" + std::to_string(KELMORA_GETPID()) +
                          "-" + std::to_string(serial++) + ".tmp";
        errno = 0;
        file_ = CreateNewFile(temporary_path_);
        if (file_) {
            if (stream_buffer_size > 0) {
                // Should setvbuf refuse, the file keeps its default buffer.
                stream_buffer_.reset(new char[stream_buffer_size]);
                std::setvbuf(file_, stream_buffer_.get(), _IOFBF, stream_buffer_size);
            }
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    error_ = ErrorText(errno);
    temporary_path_.clear();
    return false;
}

bool SafeOutputFile::Write(const void *data, size_t count)
{
    if (in_memory_) {
        memory_.append(static_cast<const char *>(data), count);
        return true;
    }
    if (!file_)
        return false;
    errno = 0;
    if (std::fwrite(data, 1, count, file_) != count) {
        error_ = ErrorText(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool SafeOutputFile::Commit(Durability durability)
{
    if (in_memory_) {
        if (outputs_in_memory)
            outputs_in_memory->committed_bytes_ += memory_.size();
        memory_.clear();
        in_memory_ = false;
        return true;
    }
    if (!file_)
        return false;
    errno = 0;
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_) &&
                         (durability == Durability::Unsynced || SyncToDisk(file_) == 0);
    int saved_errno = errno;
    const bool closed = std::fclose(file_) == 0;
    if (!closed && flushed)
        saved_errno = errno;
    file_ = nullptr;
    if (!flushed || !closed) {
        error_ = ErrorText(saved_errno ? saved_errno : EIO);
        Discard();
        return false;
    }
    const std::string replace_error = ReplaceTarget(temporary_path_, target_path_);
    if (!replace_error.empty()) {
        error_ = replace_error;
        Discard();
        return false;
    }
    temporary_path_.clear();
    return true;
}

void SafeOutputFile::Discard()
{
    in_memory_ = false;
    memory_.clear();
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_path_.empty()) {
        RemoveFile(temporary_path_);
        temporary_path_.clear();
    }
}

Result WriteWholeFile(const char *path, const void *data, size_t count, Durability durability)
{
    SafeOutputFile file;
    if (file.Open(path) && file.Write(data, count) && file.Commit(durability))
        return Result();
    return Result::Failed(file.error());
}

bool DirectoryExists(const char *path)
{
    std::error_code code;
    return path && *path && std::filesystem::is_directory(PathFromText(path), code);
}

bool FolderIsWritable(const char *path)
{
    if (!DirectoryExists(path))
        return false;
    SafeOutputFile probe;
    const std::string target = std::string(path) + kPathSeparator + ".kelmora-write-test";
    // Opened and discarded: the probe's temporary file is removed again.
    return probe.Open(target.c_str());
}

Result CreateDirectory(const char *path)
{
    if (outputs_in_memory)
        return Result();
    std::error_code code;
    if (!std::filesystem::create_directory(PathFromText(path), code) && !code && !DirectoryExists(path))
        code = std::make_error_code(std::errc::file_exists);
    return code ? Result::Failed(code.message()) : Result();
}

Result CreateDirectories(const char *path)
{
    std::error_code code;
    std::filesystem::create_directories(PathFromText(path), code);
    if (!code && !DirectoryExists(path))
        code = std::make_error_code(std::errc::not_a_directory);
    return code ? Result::Failed(ErrorText(code.default_error_condition().value())) : Result();
}

}  // namespace files
