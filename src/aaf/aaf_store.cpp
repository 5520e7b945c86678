#include "aaf.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "files.h"
#include "chart.h"
#include "record_parse.h"
#include "encodings.h"

namespace {

// Room an append needs beyond the text: a record (under 6144 bytes) and the
// at most four bytes that close the previous one.
constexpr long long kAppendHeadroom = 8192;
// Stands for the six comma-terminated fields after the surname, so that an
// unterminated last A or B line meets a comma in every field.
constexpr std::string_view kLastLinePadding = ",,,,,,";

// A last line that has no line end but whose tag has the shape "#?93:"
// gets the padding, so every comma-terminated field of it ends in the text.
int32_t PadUnterminatedTaggedLine(char *text, int32_t length)
{
    int32_t hash = length - 1;
    while (hash >= 0 && text[hash] != '#')
        --hash;
    if (hash < 0 || hash + 5 > length || std::memcmp(text + hash + 2, "93:", 3) != 0)
        return length;
    std::memcpy(text + length, kLastLinePadding.data(), kLastLinePadding.size());
    length += static_cast<int32_t>(kLastLinePadding.size());
    text[length] = '\0';
    return length;
}

}  // namespace

AAF::AAF() : month_length{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}
{
    ResetChart();
}

void AAF::ResetChart()
{
    ResetChartMembers(*this, '*');
    notes[0] = '\0';
    read_notes.Clear();
}

void AAF::Clear()
{
    EmptyText();
    last_appended_ = -1;
    TakeTextEncoding(TextEncoding::CodePage);
}

void AAF::SetTextCodePage(int code_page)
{
    text_code_page_ = code_page;
    if (utf8_texts_)
        utf8_texts_ = std::make_unique<CodePageEncoder>(code_page);
}

void AAF::TakeTextEncoding(TextEncoding encoding)
{
    text_encoding_ = encoding;
    if (encoding == TextEncoding::CodePage)
        utf8_texts_.reset();
    else if (!utf8_texts_)
        utf8_texts_ = std::make_unique<CodePageEncoder>(text_code_page_);
}

bool AAF::Load(const char *path)
{
    return TakeLoadedText(LoadFile(path, failure_text::kNotAnAafDatabase));
}

bool AAF::LoadFromBytes(const char *bytes, size_t size)
{
    return TakeLoadedText(LoadBytes(bytes, size, failure_text::kNotAnAafDatabase));
}

bool AAF::TakeLoadedText(LoadOutcome outcome)
{
    last_appended_ = -1;
    if (outcome == LoadOutcome::Refused)
        return false;
    if (outcome == LoadOutcome::EndedOtherwise)
        set_text_length(PadUnterminatedTaggedLine(writable_text(), text_length()));

    const size_t first = std::string_view(text(), text_length()).find(kAafRecordTag);
    if (first == std::string_view::npos) {
        last_error = failure_text::kNotAnAafDatabase;
        Clear();
        return false;
    }
    // A byte-order mark belongs to no record: the first record starts at
    // the first tag, after it.
    TakeTextEncoding(DetectTextEncoding(text(), static_cast<size_t>(text_length())));
    set_cursor(text() + first + kAafRecordTag.size());
    return true;
}

void AAF::Rewind()
{
    if (!cursor())
        return;
    const size_t first = std::string_view(text(), text_length()).find(kAafRecordTag);
    set_cursor(first == std::string_view::npos ? nullptr : text() + first + kAafRecordTag.size());
}

const char *NextAafRecord(const char *record, const char *text_end)
{
    const std::string_view rest(record, static_cast<size_t>(text_end - record));
    const size_t next = rest.find(kAafRecordTag);
    return next == std::string_view::npos ? nullptr : record + next + kAafRecordTag.size();
}

bool AAF::NextRecord()
{
    const long long left = BytesLeftFrom(cursor());
    if (left < 0)
        return false;
    const char *const next = NextAafRecord(cursor(), cursor() + left);
    if (!next)
        return false;
    set_cursor(next);
    return true;
}

bool AAF::AppendRecord()
{
    long long length = text_length();
    char record[kAafRecordBufferSize];
    const char *const record_end = ComposeRecord(record);
    // A sex of NUL ends the record early; no other member can hold one.
    const size_t record_length = sex != '\0' ? static_cast<size_t>(record_end - record) : std::strlen(record);
    if (record_length == 0)
        return false;

    if (!EnsureAppendRoom(kAppendHeadroom))
        return false;

    // Records stay separated by one empty line; the block is fetched after
    // EnsureAppendRoom, which may move it.
    char *const block = writable_text();
    if (length > 3) {
        while (block[length - 3] != '\n')
            length = WriteLineEnd(block + length) - block;
    }
    std::memcpy(block + length, record, record_length + 1);
    set_text_length(static_cast<int32_t>(length + static_cast<long long>(record_length)));
    last_appended_ = static_cast<int32_t>(length + static_cast<long long>(kAafRecordTag.size()));
    if (!cursor())
        set_cursor(block + kAafRecordTag.size());
    return true;
}

bool AAF::SaveAaf(const char *path)
{
    return SaveToFile(path, text_length() > 4, 0, [this](files::ByteSink &file) { return SaveAaf(file); });
}

bool AAF::SaveAaf(files::ByteSink &sink)
{
    if (text_length() <= 4)
        return Report(Result::Failed(failure_text::kNoCharts));
    return WriteWholeText(sink);
}
