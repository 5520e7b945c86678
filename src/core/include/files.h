#pragma once
// Files: the one status of the program, the byte sinks, the file layer and
// the program's arguments.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "user_texts.h"

// ==========================================================================
// Byte sinks
// ==========================================================================

// Where a save's bytes go: a file replaced whole on Commit (SafeOutputFile,
// below), or memory, for tests and fuzz targets that compose outputs
// without a file.

namespace files {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // False when the bytes could not be taken; error() then says why.
    virtual bool Write(const void *data, size_t count) = 0;
    // Ends the output: the bytes written stand as its whole content.
    virtual bool Commit() = 0;
    virtual const std::string &error() const = 0;
};

// Keeps the bytes of one output; never fails.
class MemorySink final : public ByteSink {
public:
    bool Write(const void *data, size_t count) override
    {
        bytes_.append(static_cast<const char *>(data), count);
        return true;
    }
    bool Commit() override
    {
        committed_ = true;
        return true;
    }
    const std::string &error() const override { return error_; }

    const std::string &bytes() const { return bytes_; }
    bool committed() const { return committed_; }
    // Ready for the next output.
    void Clear()
    {
        bytes_.clear();
        committed_ = false;
    }

private:
    std::string bytes_;
    bool committed_ = false;
    std::string error_;   // stays empty
};

}  // namespace files

// ==========================================================================
// The one status
// ==========================================================================

// The one status of the program: a Result is either done or holds what
// failed, the reason in the system's words where it gives any (the words of
// user_texts.h otherwise), and the path of the file or folder concerned
// where one is. The stores turn it into their bool and `last_error`.

class Result {
public:
    // Done.
    Result() = default;
    static Result Failed(std::string reason)
    {
        Result result;
        result.failed_ = true;
        result.reason_ = std::move(reason);
        return result;
    }

    // The same failure, naming the file or folder it concerns.
    Result About(std::string path) const
    {
        Result result = *this;
        result.path_ = std::move(path);
        return result;
    }

    explicit operator bool() const { return !failed_; }
    const std::string &reason() const { return reason_; }
    const std::string &path() const { return path_; }

private:
    bool failed_ = false;
    std::string reason_;
    std::string path_;
};

// ==========================================================================
// The file layer
// ==========================================================================

// The small file layer under every store, the Talmiron reader and the exports:
// raw bytes, no line-end translation, and writes that replace a target only
// once the whole content is on disk. Paths are 8-bit text: the bytes the
// system takes on POSIX, UTF-8 on Windows, where the layer hands them to the
// system's wide-character calls.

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

// ==========================================================================
// The program's arguments
// ==========================================================================

// The arguments a program was started with, as the file layer's text, one
// source per system (program_arguments_posix.cpp, program_arguments_windows.cpp).
// On Windows argv holds them in the ANSI code page, which cannot name every
// file, so there they are taken from the wide command line as UTF-8; on
// POSIX they are argv's bytes as they are.

// The program's own name first. A program without a narrow argv (wWinMain)
// passes 0 and null.
std::vector<std::string> ProgramArguments(int argc, char **argv);
