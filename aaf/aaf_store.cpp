#include "aaf/aaf.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "aaf/file_layer.h"

namespace {

constexpr int32_t kInitialCapacity = 262144;
constexpr long long kBlockMargin = 65536;
constexpr long long kBlockGranule = 4096;
// Room an append needs beyond the text: a record (under 6144 bytes) and the
// at most four bytes that close the previous one.
constexpr long long kAppendHeadroom = 8192;
constexpr long long kSmallestDatabase = 16;
constexpr std::string_view kRecordTag = "#A93:";
constexpr std::string_view kEmptyLineEnd = "\r\n\r\n";
// Stands for the six comma-terminated fields after the surname, so that an
// unterminated last A or B line meets a comma in every field.
constexpr std::string_view kLastLinePadding = ",,,,,,";
constexpr const char *kNotAnAafDatabase = "Not an AAF database";

long long BlockSizeFor(long long length)
{
    return (length + kBlockMargin) / kBlockGranule * kBlockGranule;
}

bool EndsWithEmptyLine(const char *text, long long length)
{
    return length >= 4 && std::memcmp(text + length - 4, kEmptyLineEnd.data(), 4) == 0;
}

// A last line that has no line end but whose tag has the shape "#?93:"
// gets the padding, so every comma-terminated field of it ends in the text.
long long PadUnterminatedTaggedLine(char *text, long long length)
{
    long long hash = length - 1;
    while (hash >= 0 && text[hash] != '#')
        --hash;
    if (hash < 0 || hash + 5 > length || std::memcmp(text + hash + 2, "93:", 3) != 0)
        return length;
    std::memcpy(text + length, kLastLinePadding.data(), kLastLinePadding.size());
    length += static_cast<long long>(kLastLinePadding.size());
    text[length] = '\0';
    return length;
}

}  // namespace

AAF::AAF()
    : text(nullptr), cursor(nullptr), capacity(kInitialCapacity),
      month_length{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, text_length(0)
{
    text = static_cast<char *>(std::malloc(kInitialCapacity));
    if (!text) {
        capacity = 0;
        throw 1;
    }
    text[0] = '\0';
    ResetChart();
}

AAF::~AAF()
{
    if (text)
        text[0] = '\0';
    std::free(text);
    text = nullptr;
    cursor = nullptr;
    capacity = 0;
    text_length = 0;
}

void AAF::ResetChart()
{
    ResetChartMembers(*this, '*');
    notes[0] = '\0';
}

void AAF::Clear()
{
    text[0] = '\0';
    text_length = 0;
    cursor = nullptr;
}

bool AAF::Load(const char *path)
{
    if (!path || !*path) {
        last_error = files::ErrorText(ENOENT);
        return false;
    }
    files::InputFile file;
    if (!file.Open(path)) {
        last_error = file.error();
        return false;
    }
    const long long size = file.Size();
    if (size < 0) {
        last_error = file.error();
        return false;
    }
    // The block size must fit the capacity; a bigger file would wrap it.
    if (size + kBlockMargin > INT32_MAX) {
        last_error = files::ErrorText(EFBIG);
        return false;
    }
    const long long block_size = BlockSizeFor(size);
    char *block = static_cast<char *>(std::realloc(text, static_cast<size_t>(block_size)));
    if (!block) {
        last_error = files::ErrorText(ENOMEM);
        return false;
    }
    text = block;
    capacity = static_cast<int32_t>(block_size);
    cursor = nullptr;

    const size_t read = file.Read(text, static_cast<size_t>(size));
    file.Close();
    if (read < static_cast<size_t>(size) || size < kSmallestDatabase) {
        last_error = read < static_cast<size_t>(size) && !file.error().empty() ? file.error()
                                                                               : kNotAnAafDatabase;
        Clear();
        return false;
    }
    text[size] = '\0';
    // A NUL inside the file ends the text there.
    long long length = static_cast<long long>(strnlen(text, static_cast<size_t>(size)));
    if (text[size - 1] == '\n') {
        while (length >= 6 && EndsWithEmptyLine(text, length))
            length -= 2;
        text[length] = '\0';
    } else {
        length = PadUnterminatedTaggedLine(text, length);
    }
    text_length = static_cast<int32_t>(length);

    const size_t first = std::string_view(text, text_length).find(kRecordTag);
    if (first == std::string_view::npos) {
        last_error = kNotAnAafDatabase;
        Clear();
        return false;
    }
    cursor = text + first + kRecordTag.size();
    return true;
}

void AAF::Rewind()
{
    if (!cursor)
        return;
    const size_t first = std::string_view(text, text_length).find(kRecordTag);
    cursor = first == std::string_view::npos ? nullptr : text + first + kRecordTag.size();
}

bool AAF::NextRecord()
{
    if (!cursor)
        return false;
    const std::string_view rest(cursor, static_cast<size_t>(text + text_length - cursor));
    const size_t next = rest.find(kRecordTag);
    if (next == std::string_view::npos)
        return false;
    cursor += next + kRecordTag.size();
    return true;
}

bool AAF::AppendRecord()
{
    long long length = text_length;
    char record[kAafRecordBufferSize];
    FormatRecord(record);
    const size_t record_length = std::strlen(record);
    if (record_length == 0)
        return false;

    if (capacity < length + kAppendHeadroom) {
        const long long block_size = BlockSizeFor(length);
        if (block_size > INT32_MAX)
            return false;
        const std::ptrdiff_t cursor_offset = cursor ? cursor - text : -1;
        char *block = static_cast<char *>(std::realloc(text, static_cast<size_t>(block_size)));
        if (!block)
            return false;
        text = block;
        capacity = static_cast<int32_t>(block_size);
        if (cursor_offset >= 0)
            cursor = text + cursor_offset;
    }

    // Records stay separated by one empty line.
    if (length > 3) {
        while (text[length - 3] != '\n') {
            text[length++] = '\r';
            text[length++] = '\n';
        }
    }
    std::memcpy(text + length, record, record_length + 1);
    text_length = static_cast<int32_t>(length + static_cast<long long>(record_length));
    if (!cursor)
        cursor = text + kRecordTag.size();
    return true;
}

bool AAF::SaveAaf(const char *path)
{
    long long length = text_length;
    if (length <= 4 || !path || !*path)
        return false;
    // In memory every record is followed by an empty line; the file ends
    // with the last record's own line end.
    while (EndsWithEmptyLine(text, length))
        length -= 2;
    text[length] = '\0';
    text_length = static_cast<int32_t>(length);
    return files::WriteWholeFile(path, text, static_cast<size_t>(length), &last_error);
}
