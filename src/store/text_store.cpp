#include "text_store.h"

#include <cstring>
#include <new>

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

}  // namespace

int32_t BlockCapacityFor(long long length)
{
    // Checked before adding: a folder measures as the largest file size.
    if (length > INT32_MAX - kBlockMargin)
        return 0;
    return static_cast<int32_t>((length + kBlockMargin) / kBlockGranule * kBlockGranule);
}

void CutTrailingEmptyLines(char *text, int32_t &text_length)
{
    while (EndsWithEmptyLine(text, text_length))
        text_length -= 2;
    text[text_length] = '\0';
}

TextStore::TextStore()
    : text(nullptr), cursor(nullptr), capacity(0), text_length(0), block_(nullptr), block_size_(0)
{
    block_ = block_memory::Allocate(kInitialBlockCapacity);
    if (!block_)
        throw std::bad_alloc();
    block_size_ = kInitialBlockCapacity;
    text = block_;
    capacity = kInitialBlockCapacity;
    text[0] = '\0';
}

TextStore::~TextStore()
{
    block_memory::Free(block_, block_size_);
}

void TextStore::EmptyText()
{
    text[0] = '\0';
    text_length = 0;
    cursor = nullptr;
}

bool TextStore::GrowForAppend()
{
    const int32_t new_capacity = BlockCapacityFor(text_length);
    return new_capacity != 0 && ResizeBlock(new_capacity, false);
}

// On failure the old block stays, cursor and all.
bool TextStore::ResizeBlock(int32_t new_capacity, bool fill_whole)
{
    const long long cursor_left = BytesLeftFrom(cursor);
    char *resized = block_memory::Resize(block_, block_size_, static_cast<size_t>(new_capacity),
                                         fill_whole ? block_memory::NextUse::FillWhole
                                                    : block_memory::NextUse::Append);
    if (!resized)
        return false;
    block_ = resized;
    block_size_ = static_cast<size_t>(new_capacity);
    text = resized;
    capacity = new_capacity;
    cursor = cursor_left >= 0 ? resized + (text_length - cursor_left) : nullptr;
    return true;
}

LoadOutcome TextStore::LoadFile(const char *path, const char *not_of_format)
{
    if (!path || !*path) {
        last_error = failure_text::kNoFileName;
        return LoadOutcome::Refused;
    }
    files::InputFile file;
    if (!file.Open(path)) {
        last_error = failure_text::NotReadable(file.error());
        return LoadOutcome::Refused;
    }
    const long long size = file.Size();
    if (size < 0) {
        last_error = failure_text::NotReadable(file.error());
        return LoadOutcome::Refused;
    }
    const int32_t new_capacity = BlockCapacityFor(size);
    if (new_capacity == 0) {
        last_error = failure_text::kFileTooLarge;
        return LoadOutcome::Refused;
    }
    // A block that keeps its place keeps its pages too, which makes loading
    // file after file into one store cheap.
    if (!ResizeBlock(new_capacity, true)) {
        last_error = failure_text::kOutOfMemory;
        return LoadOutcome::Refused;
    }
    cursor = nullptr;

    const size_t byte_count = static_cast<size_t>(size);
    const size_t read = file.Read(text, byte_count);
    file.Close();
    if (read < byte_count || size < kSmallestFile) {
        if (read >= byte_count)
            last_error = not_of_format;
        else
            last_error = failure_text::NotReadable(file.error().empty() ? failure_text::kShortRead : file.error());
        EmptyText();
        return LoadOutcome::Refused;
    }
    text[byte_count] = '\0';
    // A NUL inside the file ends the text there.
    text_length = static_cast<int32_t>(std::strlen(text));
    if (text[byte_count - 1] != '\n')
        return LoadOutcome::EndedOtherwise;
    CutTrailingEmptyLines(text, text_length);
    return LoadOutcome::EndedInLineFeed;
}
