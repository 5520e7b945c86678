#pragma once
// The block rules both stores live by: one NUL-terminated text block
// that starts at 256 KiB, is sized "length + 64 KiB, rounded down to 4 KiB",
// never outgrows a 32-bit capacity, and is filled whole by Load.

#include <cstdint>
#include <string>

constexpr int32_t kInitialBlockCapacity = 262144;

// The store members the rules work on: the block, the cursor into it, the
// block's size and the length of its text.
struct TextBlock {
    char *&text;
    char *&cursor;
    int32_t &capacity;
    int32_t &text_length;
};

template <class Store>
TextBlock BlockOf(Store &store)
{
    return {store.text, store.cursor, store.capacity, store.text_length};
}

// The block size for `length` bytes of text; 0 when it would not fit a 32-bit
// capacity.
int32_t BlockCapacityFor(long long length);

// The first, empty block. Throws the int 1 when it cannot be allocated.
void AllocateFirstBlock(TextBlock block);
void ReleaseBlock(TextBlock block);
// No text and no cursor; the block keeps its size.
void EmptyBlock(TextBlock block);

// Grows the block for an append; see EnsureAppendRoom.
bool GrowForAppend(TextBlock block);

// Makes room for an append when fewer than `headroom` bytes are left beyond
// the text. The cursor stays on its record when the block moves. False when
// the block cannot grow; it is then as it was. Inline: every append asks.
inline bool EnsureAppendRoom(TextBlock block, long long headroom)
{
    return block.capacity >= block.text_length + headroom || GrowForAppend(block);
}

// Cuts the empty lines ("\r\n\r\n" pairs) at the end of the text down to its
// last line end, and puts the NUL there.
void CutTrailingEmptyLines(char *text, int32_t &text_length);

// What a store says when a Load fails for a reason the system gives no text
// of its own.
struct LoadMessages {
    std::string no_file_name;
    std::string too_large;
    std::string out_of_memory;
    std::string short_read;   // the read stopped early without a system error
    std::string too_short;    // fewer than 16 bytes
};

enum class LoadOutcome { refused, ended_in_line_feed, ended_otherwise };

// Reads a whole file into the block, NUL-terminated, the text ending at the
// first NUL; when the file ends in LF its trailing empty lines are cut. The
// cursor is left null. On `refused`, `last_error` says why; when the file was
// not read the block is as it was, and when the read failed it is empty.
LoadOutcome LoadFileIntoBlock(TextBlock block, const char *path, const LoadMessages &messages,
                              std::string &last_error);
