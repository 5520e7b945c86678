/*
 * Keeps a store's text in one resizable block and moves it between that block and files, memory
 * and sinks. Both load paths size the block first, fill it from its start and finish in EndLoad,
 * which sets the text length. Appends and loads share ResizeBlock, which carries the cursor across
 * a move; a load then drops it. Failures leave their reason in last_error.
 */
#include "text_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "block_memory.h"
#include "files.h"

namespace {

constexpr long long kBlockMargin = 65536;
constexpr long long kBlockGranule = 4096;
constexpr size_t kSmallestFile = 16;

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
    // Rounding down loses at most 4095 bytes of the margin, so at least 61441 bytes stay free
    // beyond the text: 1000 bytes give 66536, rounded to 65536.
    return static_cast<int32_t>((length + kBlockMargin) / kBlockGranule * kBlockGranule);
}

void CutTrailingEmptyLines(char *text, int32_t &text_length)
{
    // Each pass drops one CR LF, so a line end followed by two empty lines shrinks from six bytes
    // to two.
    while (EndsWithEmptyLine(text, text_length))
        text_length -= 2;
    text[text_length] = '\0';
}

TextStore::TextStore() : block_(nullptr), block_size_(0), text_length_(0), cursor_(nullptr)
{
    block_ = block_memory::Allocate(kInitialBlockCapacity);
    if (!block_)
        throw std::bad_alloc();
    block_size_ = kInitialBlockCapacity;
    block_[0] = '\0';
}

TextStore::~TextStore()
{
    block_memory::Free(block_, block_size_);
}


void TextStore::EmptyText()
{
    block_[0] = '\0';
    text_length_ = 0;
    cursor_ = nullptr;
}

bool TextStore::GrowForAppend()
{
    const int32_t new_capacity = BlockCapacityFor(text_length_);
    return new_capacity != 0 && ResizeBlock(new_capacity);
}

// On failure the old block stays, cursor and all.
bool TextStore::ResizeBlock(int32_t new_capacity)
{
    // Measured before the resize, since the old address means nothing once the block has moved.
    // With 1000 bytes of text and the cursor at 300, 700 are left, which puts it at 300 again; a
    // null cursor gives -1 and stays null.
    const long long cursor_left = BytesLeftFrom(cursor_);
    const size_t size = static_cast<size_t>(new_capacity);
    char *resized = block_memory::Resize(block_, block_size_, size);
    if (!resized)
        return false;
    block_ = resized;
    block_size_ = size;
    cursor_ = cursor_left >= 0 ? resized + (text_length_ - cursor_left) : nullptr;
    return true;
}

bool TextStore::MakeRoomToLoad(long long size)
{
    const int32_t new_capacity = BlockCapacityFor(size);
    if (new_capacity == 0) {
        last_error = failure_text::kFileTooLarge;
        return false;
    }
    // This can also shrink the block: a 100-byte file leaves 65536 bytes of the first 262144.
    if (!ResizeBlock(new_capacity)) {
        last_error = failure_text::kOutOfMemory;
        return false;
    }
    cursor_ = nullptr;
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
    if (!MakeRoomToLoad(size))
        return LoadOutcome::Refused;

    const size_t byte_count = static_cast<size_t>(size);
    const size_t read = file.Read(block_, byte_count);
    file.Close();
    if (read < byte_count) {
        last_error = failure_text::NotReadable(file.error().empty() ? failure_text::kShortRead : file.error());
        // The old records are already overwritten here, so the partial text is dropped as well.
        EmptyText();
        return LoadOutcome::Refused;
    }
    return EndLoad(byte_count, not_of_format);
}

LoadOutcome TextStore::LoadBytes(const char *bytes, size_t size, const char *not_of_format)
{
    // Any size past 32 bits is refused as too large, as its file would be.
    if (!MakeRoomToLoad(static_cast<long long>(std::min<size_t>(size, INT32_MAX))))
        return LoadOutcome::Refused;
    // memcpy must not be given a null pointer, even for zero bytes.
    if (size > 0)
        std::memcpy(block_, bytes, size);
    return EndLoad(size, not_of_format);
}

LoadOutcome TextStore::EndLoad(size_t size, const char *not_of_format)
{
    if (size < kSmallestFile) {
        last_error = not_of_format;
        EmptyText();
        return LoadOutcome::Refused;
    }
    block_[size] = '\0';
    // A NUL inside the file ends the text there.
    text_length_ = static_cast<int32_t>(std::strlen(block_));
    // This tests the file's last byte, not the text's, which differ when a NUL cut the text short;
    // the minimum size keeps the index valid.
    if (block_[size - 1] != '\n')
        return LoadOutcome::EndedOtherwise;
    CutTrailingEmptyLines(block_, text_length_);
    return LoadOutcome::EndedInLineFeed;
}

bool TextStore::WriteWholeText(files::ByteSink &sink)
{
    // Cuts the block itself, so the text stays shortened even when the sink then fails.
    CutTrailingEmptyLines(block_, text_length_);
    if (!sink.Write(block_, static_cast<size_t>(text_length_)) || !sink.Commit())
        return Report(Result::Failed(sink.error()));
    return Report(Result());
}
