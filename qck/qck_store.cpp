#include "qck/qck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "aaf/file_layer.h"

namespace {

constexpr int32_t kInitialCapacity = 262144;
constexpr long long kGrowthMargin = 65536;
constexpr long long kCapacityStep = 4096;
constexpr int kMinimumFileSize = 16;
constexpr int kRecordLength = 103;   // 101 characters and CR LF
constexpr char kMonthNames[12][4] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The block size for `length` bytes of content: the length plus the growth
// margin, rounded down to a whole step; 0 when that does not fit the capacity.
int32_t CapacityFor(long long length)
{
    const long long wanted = (length + kGrowthMargin) / kCapacityStep * kCapacityStep;
    return wanted > INT32_MAX ? 0 : static_cast<int32_t>(wanted);
}

bool EndsWithDoubleLineEnd(const char *content, int32_t length)
{
    return length >= 4 && std::memcmp(content + length - 4, "\r\n\r\n", 4) == 0;
}

}  // namespace

QCK::QCK() : text(nullptr), cursor(nullptr), capacity(kInitialCapacity), text_length(0)
{
    std::memcpy(month_names, kMonthNames, sizeof month_names);
    text = static_cast<char *>(std::malloc(kInitialCapacity));
    if (!text) {
        capacity = 0;
        throw 1;
    }
    text[0] = '\0';
    ResetChart();
}

QCK::~QCK()
{
    if (text)
        text[0] = '\0';
    std::free(text);
    text = nullptr;
    cursor = nullptr;
    capacity = 0;
    text_length = 0;
}

void QCK::ResetChart()
{
    ResetChartMembers(*this, 'M');
}

void QCK::Clear()
{
    text[0] = '\0';
    text_length = 0;
    cursor = nullptr;
}

bool QCK::Load(const char *path)
{
    if (!path || !*path) {
        last_error = "No file name";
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
    const int32_t new_capacity = CapacityFor(size);
    if (new_capacity == 0) {
        last_error = "File too large";
        return false;
    }
    // A block that keeps its place keeps its pages too, which makes loading
    // file after file into one store cheap. On failure the old block stays.
    char *block = static_cast<char *>(std::realloc(text, static_cast<size_t>(new_capacity)));
    if (!block) {
        last_error = "Out of memory";
        return false;
    }
    text = block;
    capacity = new_capacity;
    cursor = nullptr;

    const size_t byte_count = static_cast<size_t>(size);
    const size_t got = file.Read(text, byte_count);
    file.Close();
    if (got < byte_count || size < kMinimumFileSize) {
        text[0] = '\0';
        text_length = 0;
        last_error = got < byte_count ? (file.error().empty() ? "Short read" : file.error())
                                      : "File too short";
        return false;
    }
    text[byte_count] = '\0';
    // A NUL inside the file ends the content there.
    text_length = static_cast<int32_t>(std::strlen(text));
    if (text[byte_count - 1] == '\n') {
        while (EndsWithDoubleLineEnd(text, text_length)) {
            text_length -= 2;
            text[text_length] = '\0';
        }
    }
    cursor = text;
    return true;
}

bool QCK::NextRecord()
{
    if (!cursor)
        return false;
    const unsigned char *walk = reinterpret_cast<const unsigned char *>(cursor);
    // Any byte from NUL to LF ends a record: a tab starts the next one too.
    while (*walk > 10)
        ++walk;
    if (*walk == 0 || walk[1] == 0)
        return false;
    cursor = reinterpret_cast<char *>(const_cast<unsigned char *>(walk + 1));
    return true;
}

bool QCK::AppendRecord()
{
    char record[kQckRecordBufferSize];
    FormatRecord(record);

    if (static_cast<long long>(text_length) + kCapacityStep > capacity) {
        const int32_t new_capacity = CapacityFor(text_length);
        if (new_capacity == 0)
            return false;
        // The cursor points into the block that may move.
        const ptrdiff_t cursor_offset = cursor ? cursor - text : -1;
        char *grown = static_cast<char *>(std::realloc(text, static_cast<size_t>(new_capacity)));
        if (!grown)
            return false;
        cursor = cursor_offset < 0 ? nullptr : grown + cursor_offset;
        text = grown;
        capacity = new_capacity;
    }
    if (text_length > 3 && text[text_length - 1] != '\n') {
        text[text_length++] = '\r';
        text[text_length++] = '\n';
    }
    std::memcpy(text + text_length, record, kRecordLength + 1);
    text_length += kRecordLength;
    if (!cursor)
        cursor = text;
    return true;
}

bool QCK::SaveQck(const char *path)
{
    if (text_length < 5) {
        last_error = "Nothing to save";
        return false;
    }
    if (!path || !*path) {
        last_error = "No file name";
        return false;
    }
    while (EndsWithDoubleLineEnd(text, text_length)) {
        text_length -= 2;
        text[text_length] = '\0';
    }
    return files::WriteWholeFile(path, text, static_cast<size_t>(text_length), &last_error);
}
