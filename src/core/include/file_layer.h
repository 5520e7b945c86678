#pragma once
// The small file layer under every store, the Talmiron reader and the exports:
// raw bytes, no line-end translation, and writes that replace a target only
// once the whole content is on disk. Paths are 8-bit text: the bytes the
// system takes on POSIX, UTF-8 on Windows, where the layer hands them to the
// system's wide-character calls.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "byte_sink.h"
#include "result.h"

namespace files {

// The system's text for an error number ("No space left on device").
std::string ErrorText(int error_number);

// A path of the layer's 8-bit text as std::filesystem takes it, and back.
std::filesystem::path PathFromText(const std::string &text);
std::string TextOfPath(const std::filesystem::path &path);

class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile();

    bool Open(const char *path);
    // The size found by seeking to the end; the position is back at the start.
    // -1 when the file cannot be measured.
    long long Size();
    // Reads up to `count` bytes; fewer means end of file or an error.
    size_t Read(void *buffer, size_t count);
    void Close();
    const std::string &error() const { return error_; }

private:
    std::FILE *file_ = nullptr;
    std::string error_;
};

enum class Durability { Synced, Unsynced };

// Writes into a temporary file beside the target; Commit moves it over the
// target only when every byte was written and flushed. A file that is never
// committed is removed, so a failed save leaves neither a partial file nor a
// lost older one.
class SafeOutputFile final : public ByteSink {
public:
    SafeOutputFile() = default;
    SafeOutputFile(const SafeOutputFile &) = delete;
    SafeOutputFile &operator=(const SafeOutputFile &) = delete;
    ~SafeOutputFile();

    // `stream_buffer_size` above 0 gives the file a buffer of that size, for
    // writers that write many small pieces.
    bool Open(const char *target_path, size_t stream_buffer_size = 0);
    bool Write(const void *data, size_t count) override;
    // With Durability::Synced the content reaches the disk before it replaces
    // the target, so the target is never left empty by a crash.
    bool Commit(Durability durability);
    bool Commit() override { return Commit(Durability::Synced); }
    void Discard();
    const std::string &error() const override { return error_; }

private:
    std::FILE *file_ = nullptr;
    std::unique_ptr<char[]> stream_buffer_;
    std::string target_path_;
    std::string temporary_path_;
    std::string error_;
};

// A folder written beside its target and put in the target's place only once
// complete, so that a folder there before is replaced as a whole, never
// merged with, and is kept as it was when the new one fails.
class SafeOutputFolder {
public:
    SafeOutputFolder() = default;
    SafeOutputFolder(const SafeOutputFolder &) = delete;
    SafeOutputFolder &operator=(const SafeOutputFolder &) = delete;
    ~SafeOutputFolder();

    // Makes the temporary folder beside `target_path`; path() is then where
    // the files go.
    Result Open(const std::string &target_path);
    const std::string &path() const { return temporary_path_; }
    // The folder before is moved aside first, so that a move that fails
    // leaves it in its place; once the new one is there it is removed, and
    // what cannot be removed of it stays beside under a temporary name.
    Result Commit();
    void Discard();

private:
    std::string target_path_;
    std::string temporary_path_;
};

// Writes a whole block through a SafeOutputFile.
Result WriteWholeFile(const char *path, const void *data, size_t count,
                      Durability durability = Durability::Synced);

bool DirectoryExists(const char *path);
// Whether anything, a file or a folder, has that name.
bool PathExists(const char *path);
// Whether a file can be created in the folder: tried, not guessed from its
// mode, which says nothing of read-only file systems or of root.
bool FolderIsWritable(const char *path);
// Creates one folder; its parent must exist.
Result CreateDirectory(const char *path);
// Creates a folder and the parents it lacks, as "mkdir -p" does; done when
// the folder exists already.
Result CreateDirectories(const char *path);

// How a system spells and compares paths: Windows ignores letter case and
// takes "\\", "/" and a drive's ":" as folder separators.
enum class PathStyle { Posix, Windows };

// The system the program runs on, and its separator between folder and file
// name.
extern const PathStyle kHostPathStyle;
extern const char kPathSeparator;

// A byte after which a path's next part begins.
bool IsFolderSeparator(char c, PathStyle style = kHostPathStyle);

}  // namespace files

// The entry without its folder: the text after its last folder separator
// ("\\", "/" or ":" on Windows, "/" elsewhere).
std::string EntryFileName(const std::string &entry, files::PathStyle style = files::kHostPathStyle);
