#include "qck.h"

#include <cstdint>
#include <cstring>

#include "byte_scan.h"
#include "files.h"
#include "chart.h"
#include "text_store.h"

namespace {

// Room an append needs beyond the text: a record with its NUL and the CR LF
// that may close the previous one, with room to spare.
constexpr long long kAppendHeadroom = 4096;
constexpr int kRecordLength = 103;   // 101 characters and CR LF
constexpr char kMonthNames[12][4] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Any text can be named ".qck"; a QCK database names a month on at least one
// of its lines, and its other lines are read as charts all the same.
bool NamesAMonthOnSomeLine(const char *text, const char *text_end, const char (&month_names)[12][4])
{
    for (const char *line = text; line; line = NextQckLine(line, text_end)) {
        if (QckLineNamesAMonth(line, static_cast<size_t>(text_end - line), month_names))
            return true;
    }
    return false;
}

}  // namespace

QCK::QCK()
{
    std::memcpy(month_names, kMonthNames, sizeof month_names);
    ResetChart();
}

void QCK::ResetChart()
{
    ResetChartMembers(*this, 'M');
    read_notes.Clear();
}

void QCK::Clear()
{
    EmptyText();
    last_appended_ = -1;
}

bool QCK::Load(const char *path)
{
    return TakeLoadedText(LoadFile(path, failure_text::kNotAQckDatabase));
}

bool QCK::LoadFromBytes(const char *bytes, size_t size)
{
    return TakeLoadedText(LoadBytes(bytes, size, failure_text::kNotAQckDatabase));
}

bool QCK::TakeLoadedText(LoadOutcome outcome)
{
    last_appended_ = -1;
    if (outcome == LoadOutcome::Refused)
        return false;
    if (!NamesAMonthOnSomeLine(text(), text() + text_length(), month_names)) {
        EmptyText();
        return Report(Result::Failed(failure_text::kNotAQckDatabase));
    }
    set_cursor(text());
    return true;
}

const char *NextQckLine(const char *line, const char *text_end)
{
    const auto *walk = reinterpret_cast<const unsigned char *>(line);
    // Any byte from NUL to LF ends a record: a tab starts the next one too.
    walk = FindByteBelow(walk, reinterpret_cast<const unsigned char *>(text_end), 11);
    if (*walk == 0 || walk[1] == 0)
        return nullptr;
    return reinterpret_cast<const char *>(walk + 1);
}

bool QCK::NextRecord()
{
    // The cursor is null or lies in the text, so the text's NUL bounds the walk.
    const long long left = BytesLeftFrom(cursor());
    if (left < 0)
        return false;
    const char *const next = NextQckLine(cursor(), cursor() + left);
    if (!next)
        return false;
    set_cursor(next);
    return true;
}

bool QCK::AppendRecord()
{
    char record[kQckRecordBufferSize];
    FormatRecord(record);

    if (!EnsureAppendRoom(kAppendHeadroom))
        return false;
    // Fetched after EnsureAppendRoom, which may move the block.
    char *const block = writable_text();
    int32_t length = text_length();
    if (length > 3 && block[length - 1] != '\n')
        length = static_cast<int32_t>(WriteLineEnd(block + length) - block);
    std::memcpy(block + length, record, kRecordLength + 1);
    set_text_length(length + kRecordLength);
    last_appended_ = length;
    if (!cursor())
        set_cursor(block);
    return true;
}

bool QCK::SaveQck(const char *path)
{
    return SaveToFile(path, text_length() >= 5, 0, [this](files::ByteSink &file) { return SaveQck(file); });
}

bool QCK::SaveQck(files::ByteSink &sink)
{
    if (text_length() < 5)
        return Report(Result::Failed(failure_text::kNoCharts));
    return WriteWholeText(sink);
}
