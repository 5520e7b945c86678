#include "text_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "block_memory.h"
#include "file_layer.h"

namespace {

constexpr long long kBlockMargin = 65536;
constexpr long long kBlockGranule = 4096;
constexpr size_t kSmallestFile = 16;
// Blocks left to their holders that a store keeps to take again: enough for
// a review that is a few small files behind the run. A larger block is
// freed by its last holder, as a new one costs little beside the file it is
// for; so a store keeps at most these beside its own block, and the next
// load or emptying that finds its own block unheld frees those no one reads.
constexpr size_t kMostSpareBlocks = 4;
constexpr size_t kLargestSpareBlock = 16 * 1024 * 1024;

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

// The block the store and the holders of its text share: freed by the last
// holder once the store has left it.
struct TextStore::HeldBlock {
    char *block;
    size_t size;
    bool left = false;

    ~HeldBlock()
    {
        if (left)
            block_memory::Free(block, size);
    }
};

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
    for (const std::shared_ptr<HeldBlock> &spare : spares_)
        spare->left = true;
    if (held_) {
        held_->size = block_size_;
        held_->left = true;
        return;
    }
    block_memory::Free(block_, block_size_);
}

std::shared_ptr<const void> TextStore::HoldText() const
{
    if (!held_)
        held_ = std::make_shared<HeldBlock>(HeldBlock{block_, block_size_});
    return held_;
}

bool TextStore::LeaveHeldBlock(size_t capacity)
{
    // No holder left: letting go of the last reference synchronises with
    // theirs, so their reads are over before the block is written.
    if (held_ && held_.use_count() == 1)
        held_.reset();
    if (!held_) {
        // Written where it is, the store needs no other block for now.
        FreeSpareBlocks();
        return true;
    }
    // A block left before, once its holders are done, is taken again with
    // its pages, so that a store loaded or filled again and again while its
    // last texts are read uses a few blocks by turns.
    char *next = nullptr;
    size_t next_size = 0;
    const auto free_spare = std::find_if(spares_.begin(), spares_.end(),
                                         [](const std::shared_ptr<HeldBlock> &spare) { return spare.use_count() == 1; });
    if (free_spare != spares_.end()) {
        next = (*free_spare)->block;
        next_size = (*free_spare)->size;
        spares_.erase(free_spare);
    } else {
        next = block_memory::Allocate(capacity);
        if (!next)
            return false;
        next_size = capacity;
        if (spares_.size() == kMostSpareBlocks) {
            spares_.front()->left = true;
            spares_.erase(spares_.begin());
        }
    }
    held_->size = block_size_;
    if (block_size_ <= kLargestSpareBlock) {
        spares_.push_back(std::move(held_));
    } else {
        held_->left = true;
        held_.reset();
    }
    block_ = next;
    block_size_ = next_size;
    block_[0] = '\0';
    text_length_ = 0;
    cursor_ = nullptr;
    return true;
}

void TextStore::FreeSpareBlocks()
{
    std::erase_if(spares_, [](const std::shared_ptr<HeldBlock> &spare) {
        if (spare.use_count() != 1)
            return false;
        spare->left = true;
        return true;
    });
}

void TextStore::EmptyText()
{
    // Only without memory for the first block of a store, in which the
    // store could not have been made either.
    if (!LeaveHeldBlock(kInitialBlockCapacity))
        throw std::bad_alloc();
    block_[0] = '\0';
    text_length_ = 0;
    cursor_ = nullptr;
}

bool TextStore::text_stays_put() const
{
    return block_memory::StaysPut(block_);
}

bool TextStore::GrowForAppend()
{
    const int32_t new_capacity = BlockCapacityFor(text_length_);
    return new_capacity != 0 && ResizeBlock(new_capacity, false);
}

// On failure the old block stays, cursor and all.
bool TextStore::ResizeBlock(int32_t new_capacity, bool fill_whole)
{
    const long long cursor_left = BytesLeftFrom(cursor_);
    const size_t size = static_cast<size_t>(new_capacity);
    char *resized = block_memory::Resize(block_, block_size_, size,
                                         fill_whole ? block_memory::NextUse::FillWhole
                                                    : block_memory::NextUse::Append);
    if (!resized)
        return false;
    if (held_)
        held_->block = resized;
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
    // A block that keeps its place keeps its pages too, which makes loading
    // file after file into one store cheap, unless its text is still held.
    if (!LeaveHeldBlock(static_cast<size_t>(new_capacity)) || !ResizeBlock(new_capacity, true)) {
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
    if (block_[size - 1] != '\n')
        return LoadOutcome::EndedOtherwise;
    CutTrailingEmptyLines(block_, text_length_);
    return LoadOutcome::EndedInLineFeed;
}

bool TextStore::WriteWholeText(files::ByteSink &sink)
{
    CutTrailingEmptyLines(block_, text_length_);
    if (!sink.Write(block_, static_cast<size_t>(text_length_)) || !sink.Commit())
        return Report(Result::Failed(sink.error()));
    return Report(Result());
}
