/*
 * Sizes, grows, empties and fills the single text block of a store. Nothing is kept here between
 * calls: TextBlock is passed by value but consists of references, so assigning block.text or
 * block.capacity changes the store's own member. BlockCapacityFor picks the size for appends and
 * loads alike, and ResizeBlock applies it while keeping the cursor on its place. A load opens and
 * measures the file, resizes the block, reads, and then ends the text and cuts its tail.
 */
#include "text_block.h"

#include <cstddef>
#include <cstring>

#include "block_memory.h"
#include "file_layer.h"

namespace {

constexpr long long kBlockMargin = 65536;
constexpr long long kBlockGranule = 4096;
constexpr long long kSmallestFile = 16;

bool EndsWithEmptyLine(const char *text, int32_t length)
{
    return length >= 4 && std::memcmp(text + length - 4, "\r\n\r\n", 4) == 0;
}

// On failure the old block stays, cursor and all.
bool ResizeBlock(TextBlock block, int32_t new_capacity, block_memory::NextUse next_use)
{
    // Kept as an offset taken before the resize, because the block may move and the old pointer
    // would then be stale. -1 stands for a null cursor, which is left null.
    const std::ptrdiff_t cursor_offset = block.cursor ? block.cursor - block.text : -1;
    char *resized = block_memory::Resize(block.text, static_cast<size_t>(block.capacity),
                                         static_cast<size_t>(new_capacity), next_use);
    if (!resized)
        return false;
    block.text = resized;
    block.capacity = new_capacity;
    if (cursor_offset >= 0)
        block.cursor = resized + cursor_offset;
    return true;
}

}  // namespace

int32_t BlockCapacityFor(long long length)
{
    // Checked before adding: a folder measures as the largest file size.
    if (length > INT32_MAX - kBlockMargin)
        return 0;
    // 300000 bytes give 365536, rounded down to 89 * 4096 = 364544. Rounding takes off at most
    // 4095 bytes, so at least 61441 remain beyond the text and its NUL has room.
    return static_cast<int32_t>((length + kBlockMargin) / kBlockGranule * kBlockGranule);
}

void AllocateFirstBlock(TextBlock block)
{
    // Leaves cursor and text_length as they are; the store has to start them at null and 0 itself.
    block.text = block_memory::Allocate(kInitialBlockCapacity);
    if (!block.text) {
        block.capacity = 0;
        throw 1;
    }
    block.capacity = kInitialBlockCapacity;
    block.text[0] = '\0';
}

void ReleaseBlock(TextBlock block)
{
    if (block.text)
        block.text[0] = '\0';
    block_memory::Free(block.text, static_cast<size_t>(block.capacity));
    block.text = nullptr;
    block.cursor = nullptr;
    block.capacity = 0;
    block.text_length = 0;
}

void EmptyBlock(TextBlock block)
{
    block.text[0] = '\0';
    block.text_length = 0;
    block.cursor = nullptr;
}

bool GrowForAppend(TextBlock block)
{
    const int32_t new_capacity = BlockCapacityFor(block.text_length);
    return new_capacity != 0 && ResizeBlock(block, new_capacity, block_memory::NextUse::append);
}

void CutTrailingEmptyLines(char *text, int32_t &text_length)
{
    // Each pass drops one "\r\n": "a\r\n\r\n\r\n" goes from 7 bytes to 5 to 3. A text of just
    // "\r\n\r\n" keeps 2 bytes.
    while (EndsWithEmptyLine(text, text_length))
        text_length -= 2;
    text[text_length] = '\0';
}

LoadOutcome LoadFileIntoBlock(TextBlock block, const char *path, const LoadMessages &messages,
                              std::string &last_error)
{
    if (!path || !*path) {
        last_error = messages.no_file_name;
        return LoadOutcome::refused;
    }
    files::InputFile file;
    if (!file.Open(path)) {
        last_error = file.error();
        return LoadOutcome::refused;
    }
    const long long size = file.Size();
    if (size < 0) {
        last_error = file.error();
        return LoadOutcome::refused;
    }
    const int32_t new_capacity = BlockCapacityFor(size);
    if (new_capacity == 0) {
        last_error = messages.too_large;
        return LoadOutcome::refused;
    }
    // A block that keeps its place keeps its pages too, which makes loading
    // file after file into one store cheap.
    if (!ResizeBlock(block, new_capacity, block_memory::NextUse::fill_whole)) {
        last_error = messages.out_of_memory;
        return LoadOutcome::refused;
    }
    block.cursor = nullptr;

    const size_t byte_count = static_cast<size_t>(size);
    const size_t read = file.Read(block.text, byte_count);
    file.Close();
    // The old text is overwritten by now, so both failures empty the block. An incomplete read is
    // reported ahead of a file that is too short.
    if (read < byte_count || size < kSmallestFile) {
        if (read >= byte_count)
            last_error = messages.too_short;
        else
            last_error = file.error().empty() ? messages.short_read : file.error();
        EmptyBlock(block);
        return LoadOutcome::refused;
    }
    block.text[byte_count] = '\0';
    // A NUL inside the file ends the text there.
    block.text_length = static_cast<int32_t>(std::strlen(block.text));
    if (block.text[byte_count - 1] != '\n')
        return LoadOutcome::ended_otherwise;
    CutTrailingEmptyLines(block.text, block.text_length);
    return LoadOutcome::ended_in_line_feed;
}
