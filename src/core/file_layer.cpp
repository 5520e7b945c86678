/*
 * Reads files, and writes files and folders so that a target is replaced only once its new content
 * is complete. Output goes to a temporary name beside the target; Commit moves it into place,
 * while Discard, which the destructors also call, removes it. An empty temporary path means that
 * nothing is pending, which is why a successful Commit clears it. Failures are kept as text or
 * returned as a Result, not thrown by the writers' own checks.
 */
#include "files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "file_system.h"

namespace files {

std::string ErrorText(int error_number)
{
    return std::strerror(error_number);
}

namespace {

// The separator is kept, so that a name can be appended directly: "out/a.aaf" gives "out/", and
// "a.aaf" gives an empty text.
std::string FolderOf(const std::string &path)
{
    size_t end = path.size();
    while (end > 0 && !IsFolderSeparator(path[end - 1]))
        --end;
    return path.substr(0, end);
}

// A name beside `path` that no other file of this process is given.
std::string TemporaryPathBeside(const std::string &path, const char *suffix)
{
    // The process number keeps programs running side by side apart, the counter the threads within
    // one: process 42 starts with ".kelmora-42-0" and the suffix.
    static std::atomic<unsigned> serial{0};
    return FolderOf(path) + ".kelmora-" + std::to_string(file_system::ProcessId()) + "-" + std::to_string(serial++) +
           suffix;
}

std::string ReasonOf(const std::error_code &code)
{
    // The system's own code may be numbered differently from errno, which ErrorText expects, so it
    // is mapped to the general condition first.
    return ErrorText(code.default_error_condition().value());
}

}  // namespace

bool IsFolderSeparator(char c, PathStyle style)
{
    // The colon counts in Windows style because of paths such as "C:a.hor", where the name follows
    // the drive directly.
    return c == '/' || (style == PathStyle::Windows && (c == '\\' || c == ':'));
}

InputFile::~InputFile()
{
    Close();
}

bool InputFile::Open(const char *path)
{
    Close();
    errno = 0;
    file_ = file_system::OpenForReading(path);
    if (!file_) {
        error_ = ErrorText(errno);
        return false;
    }
    return true;
}

// Measures by seeking to the end, then returns to the start, so a read after it begins at the
// first byte. -1 stands for a failure or no open file.
long long InputFile::Size()
{
    if (!file_)
        return -1;
    if (file_system::Seek(file_, 0, SEEK_END) != 0) {
        error_ = ErrorText(errno);
        return -1;
    }
    const long long size = file_system::Tell(file_);
    if (size < 0 || file_system::Seek(file_, 0, SEEK_SET) != 0) {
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
    // A short count is also the normal end of the file; only the stream's error mark tells a
    // failure.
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
    // The temporary file lies in the target's folder so that the final move
    // never crosses file systems. "x" refuses to open a file that exists.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_path_ = TemporaryPathBeside(target_path_, ".tmp");
        errno = 0;
        file_ = file_system::CreateNewFile(temporary_path_);
        if (file_) {
            if (stream_buffer_size > 0) {
                // Should setvbuf refuse, the file keeps its default buffer.
                stream_buffer_.reset(new char[stream_buffer_size]);
                // The buffer has to be set before anything else is done with the stream, and to
                // outlive it, hence a member holds it.
                std::setvbuf(file_, stream_buffer_.get(), _IOFBF, stream_buffer_size);
            }
            return true;
        }
        // Only a name already taken is worth another try with the next number; other errors would
        // come again.
        if (errno != EEXIST)
            break;
    }
    error_ = ErrorText(errno);
    temporary_path_.clear();
    return false;
}

bool SafeOutputFile::Write(const void *data, size_t count)
{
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
    if (!file_)
        return false;
    errno = 0;
    // The stream's buffer must reach the system before the sync, or the sync would miss its last
    // bytes.
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_) &&
                         (durability == Durability::Unsynced || file_system::SyncToDisk(file_) == 0);
    // Saved at once because fclose may change errno; a close error counts only when the flush went
    // well.
    int saved_errno = errno;
    const bool closed = std::fclose(file_) == 0;
    if (!closed && flushed)
        saved_errno = errno;
    // Cleared even after a failed close, so that Discard does not close the stream a second time.
    file_ = nullptr;
    if (!flushed || !closed) {
        error_ = ErrorText(saved_errno ? saved_errno : EIO);
        Discard();
        return false;
    }
    // Done after closing, when the temporary file has its full content.
    const std::string replace_error = file_system::ReplaceTarget(temporary_path_, target_path_);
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
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_path_.empty()) {
        file_system::RemoveFile(temporary_path_);
        temporary_path_.clear();
    }
}

Result WriteWholeFile(const char *path, const void *data, size_t count, Durability durability)
{
    SafeOutputFile file;
    // Stops at the first step that fails; the file's destructor then removes what was written.
    if (file.Open(path) && file.Write(data, count) && file.Commit(durability))
        return Result();
    return Result::Failed(file.error());
}

SafeOutputFolder::~SafeOutputFolder()
{
    Discard();
}

Result SafeOutputFolder::Open(const std::string &target_path)
{
    Discard();
    if (target_path.empty())
        return Result::Failed(failure_text::kNoFileName);
    target_path_ = target_path;
    std::error_code code;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_path_ = TemporaryPathBeside(target_path_, ".new");
        // False without an error code means that the name exists already, so the loop tries the
        // next one.
        if (std::filesystem::create_directory(PathFromText(temporary_path_), code))
            return Result();
        if (code)
            break;
    }
    temporary_path_.clear();
    return Result::Failed(code ? ReasonOf(code) : ErrorText(EEXIST));
}

Result SafeOutputFolder::Commit()
{
    namespace fs = std::filesystem;
    if (temporary_path_.empty())
        return Result::Failed(failure_text::kNoFileName);
    const fs::path target = PathFromText(target_path_);
    std::error_code code;
    std::string aside;
    // A folder with content cannot be replaced by a rename, so the old one is first moved aside
    // under a name of its own.
    if (fs::exists(target, code)) {
        aside = TemporaryPathBeside(target_path_, ".old");
        fs::rename(target, PathFromText(aside), code);
        if (code) {
            Discard();
            return Result::Failed(ReasonOf(code));
        }
    }
    fs::rename(PathFromText(temporary_path_), target, code);
    if (code) {
        std::error_code ignored;
        // Tries to put the old folder back, as the new one did not take its place.
        if (!aside.empty())
            fs::rename(PathFromText(aside), target, ignored);
        Discard();
        return Result::Failed(ReasonOf(code));
    }
    temporary_path_.clear();
    // The old folder goes only after the new one stands at the target; the result does not depend
    // on this removal.
    if (!aside.empty())
        fs::remove_all(PathFromText(aside), code);
    return Result();
}

void SafeOutputFolder::Discard()
{
    if (temporary_path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(PathFromText(temporary_path_), ignored);
    temporary_path_.clear();
}

bool PathExists(const char *path)
{
    std::error_code code;
    // A null or empty path is answered before the file system is asked.
    return path && *path && std::filesystem::exists(PathFromText(path), code);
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
    // The name itself is never created; it only places the temporary file inside the folder.
    const std::string target = std::string(path) + kPathSeparator + ".kelmora-write-test";
    // Opened and discarded: the probe's temporary file is removed again.
    return probe.Open(target.c_str());
}

Result CreateDirectory(const char *path)
{
    std::error_code code;
    // A folder that exists already counts as success, but another kind of file under that name
    // gives an error.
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

// Takes what follows the last separator: "charts/a.hor" gives "a.hor", an entry without one comes
// back whole, and one that ends in a separator gives an empty text.
std::string EntryFileName(const std::string &entry, files::PathStyle style)
{
    size_t name_start = entry.size();
    while (name_start > 0 && !files::IsFolderSeparator(entry[name_start - 1], style))
        --name_start;
    return entry.substr(name_start);
}
