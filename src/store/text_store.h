#pragma once
// The text block both stores live in: one NUL-terminated block that starts
// at 256 KiB, is sized "length + 64 KiB, rounded down to 4 KiB", never
// outgrows a 32-bit capacity, and is filled whole by Load.

#include <cstddef>
#include <cstdint>
#include <string>

#include "result.h"

constexpr int32_t kInitialBlockCapacity = 262144;

// The block size for `length` bytes of text; 0 when it would not fit a 32-bit
// capacity.
int32_t BlockCapacityFor(long long length);

// Cuts the empty lines ("\r\n\r\n" pairs) at the end of the text down to its
// last line end, and puts the NUL there.
void CutTrailingEmptyLines(char *text, int32_t &text_length);

enum class LoadOutcome { Refused, EndedInLineFeed, EndedOtherwise };

// The members and block rules of the AAF and QCK stores.
class TextStore {
public:
    char *text;            // the records, NUL-terminated
    char *cursor;          // the current record, or null
    int32_t capacity;      // size of the block behind `text`
    // Length of the text up to its first NUL, kept so appending stays linear.
    int32_t text_length;
    // The system's reason for the last failed Load or save, for callers that
    // report it (the stores themselves show nothing).
    std::string last_error;

    TextStore(const TextStore &) = delete;
    TextStore &operator=(const TextStore &) = delete;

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
        // compared with `text` as if it were in this one.
        const auto at = reinterpret_cast<uintptr_t>(position);
        const auto start = reinterpret_cast<uintptr_t>(text);
        if (!position || at < start || at > start + static_cast<uintptr_t>(text_length))
            return -1;
        return static_cast<long long>(start + static_cast<uintptr_t>(text_length) - at);
    }

protected:
    // Throws std::bad_alloc when the first block cannot be allocated.
    TextStore();
    ~TextStore();

    // No text and no cursor; the block keeps its size.
    void EmptyText();

    // Makes room for an append when fewer than `headroom` bytes are left
    // beyond the text. The cursor stays on its record when the block moves.
    // False when the block cannot grow; it is then as it was. Inline: every
    // append asks.
    bool EnsureAppendRoom(long long headroom)
    {
        return static_cast<long long>(block_size_) >= text_length + headroom || GrowForAppend();
    }

    // Reads a whole file into the block, NUL-terminated, the text ending at
    // the first NUL; when the file ends in LF its trailing empty lines are
    // cut. The cursor is left null. On `Refused`, `last_error` says why (a
    // file of fewer than 16 bytes is `not_of_format`); when the file was not
    // read the block is as it was, and when the read failed it is empty.
    LoadOutcome LoadFile(const char *path, const char *not_of_format);

private:
    bool GrowForAppend();
    bool ResizeBlock(int32_t new_capacity, bool fill_whole);

    // The block as the memory layer handed it out, kept apart from the public
    // members: whatever is written to `text` or `capacity`, the store
    // resizes and releases only its own pages.
    char *block_;
    size_t block_size_;
};
