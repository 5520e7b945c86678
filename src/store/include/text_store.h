#pragma once
// The text block both stores live in: one NUL-terminated block that starts
// at 256 KiB, is sized "length + 64 KiB, rounded down to 4 KiB", never
// outgrows a 32-bit capacity, and is filled whole by Load.

#include <cstddef>
#include <cstdint>
#include <string>

#include "files.h"

constexpr int32_t kInitialBlockCapacity = 262144;

// The block size for `length` bytes of text; 0 when it would not fit a 32-bit
// capacity.
int32_t BlockCapacityFor(long long length);

// Cuts the empty lines ("\r\n\r\n" pairs) at the end of the text down to its
// last line end, and puts the NUL there.
void CutTrailingEmptyLines(char *text, int32_t &text_length);

enum class LoadOutcome { Refused, EndedInLineFeed, EndedOtherwise };

// The members and block rules of the AAF and QCK stores. The block is the
// store's own: others read it through text() and cursor(), and only the
// store's members write it or move the cursor.
class TextStore {
public:
    // The system's reason for the last failed Load or save, for callers that
    // report it (the stores themselves show nothing).
    std::string last_error;

    TextStore(const TextStore &) = delete;
    TextStore &operator=(const TextStore &) = delete;

    // The records, NUL-terminated. The block may move when a record is
    // appended or a file loaded: keep no pointer into it across those.
    const char *text() const { return block_; }
    // Length of the text up to its first NUL, kept so appending stays linear.
    int32_t text_length() const { return text_length_; }
    // Size of the block behind text().
    int32_t capacity() const { return static_cast<int32_t>(block_size_); }
    // The current record, or null.
    const char *cursor() const { return cursor_; }

    // Keeps the reason of a failed operation in `last_error` (and clears it
    // after one that was done); true when it was done.
    bool Report(const Result &result)
    {
        last_error = result.reason();
        return static_cast<bool>(result);
    }

    // The bytes from `position` to the end of the text, its NUL not counted;
    // -1 when `position` does not lie in the text. Inline: every record's
    // walk and parse asks.
    long long BytesLeftFrom(const char *position) const
    {
        // Compared as addresses: a pointer into another block must not be
        // compared with the text as if it were in this one.
        const auto at = reinterpret_cast<uintptr_t>(position);
        const auto start = reinterpret_cast<uintptr_t>(block_);
        if (!position || at < start || at > start + static_cast<uintptr_t>(text_length_))
            return -1;
        return static_cast<long long>(start + static_cast<uintptr_t>(text_length_) - at);
    }

protected:
    // Throws std::bad_alloc when the first block cannot be allocated.
    TextStore();
    ~TextStore();

    // The block, for the store's own appends and cuts.
    char *writable_text() { return block_; }
    // The text now ends at `length`; the caller has put its NUL there.
    void set_text_length(int32_t length) { text_length_ = length; }
    // `record` lies in the text, or is null.
    void set_cursor(const char *record) { cursor_ = record; }

    // No text and no cursor; the block keeps its size.
    void EmptyText();

    // Writes the text into `sink` and commits it. In memory every record is
    // followed by an empty line; the output ends with the last record's own
    // line end.
    bool WriteWholeText(files::ByteSink &sink);

    // A save to a file replaced whole at `path`: `save_to_sink` writes into
    // it and commits it. A store with no charts says so before anything is
    // said about the file. `stream_buffer_size` as SafeOutputFile::Open
    // takes it.
    template <typename SaveToSink>
    bool SaveToFile(const char *path, bool has_charts, size_t stream_buffer_size, SaveToSink save_to_sink)
    {
        if (!has_charts)
            return Report(Result::Failed(failure_text::kNoCharts));
        files::SafeOutputFile file;
        if (!file.Open(path, stream_buffer_size))
            return Report(Result::Failed(file.error()));
        return save_to_sink(file);
    }

    // Makes room for an append when fewer than `headroom` bytes are left
    // beyond the text. The cursor stays on its record when the block moves.
    // False when the block cannot grow; it is then as it was. Inline: every
    // append asks.
    bool EnsureAppendRoom(long long headroom)
    {
        return static_cast<long long>(block_size_) >= text_length_ + headroom || GrowForAppend();
    }

    // Reads a whole file into the block, NUL-terminated, the text ending at
    // the first NUL; when the file ends in LF its trailing empty lines are
    // cut. The cursor is left null. On `Refused`, `last_error` says why (a
    // file of fewer than 16 bytes is `not_of_format`); when the file was not
    // read the block is as it was, and when the read failed it is empty.
    LoadOutcome LoadFile(const char *path, const char *not_of_format);
    // The same from `size` bytes in memory, which must not lie in this
    // store's block.
    LoadOutcome LoadBytes(const char *bytes, size_t size, const char *not_of_format);

private:
    bool GrowForAppend();
    bool ResizeBlock(int32_t new_capacity);
    // Sizes the block for `size` bytes to be filled from its start.
    bool MakeRoomToLoad(long long size);
    // What LoadFile and LoadBytes do once the `size` bytes are in the block.
    LoadOutcome EndLoad(size_t size, const char *not_of_format);

    char *block_;
    size_t block_size_;
    int32_t text_length_;
    const char *cursor_;
};
