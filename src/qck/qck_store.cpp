#include "qck.h"

#include <cstdint>
#include <cstring>

#include "byte_scan.h"
#include "file_layer.h"
#include "line_end.h"
#include "text_store.h"

namespace {

// Room an append needs beyond the text: a record with its NUL and the CR LF
// that may close the previous one, with room to spare.
constexpr long long kAppendHeadroom = 4096;
constexpr int kRecordLength = 103;   // 101 characters and CR LF
constexpr char kMonthNames[12][4] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

QCK::QCK()
{
    std::memcpy(month_names, kMonthNames, sizeof month_names);
    ResetChart();
}

void QCK::ResetChart()
{
    ResetChartMembers(*this, 'M');
}

void QCK::Clear()
{
    EmptyText();
}

bool QCK::Load(const char *path)
{
    if (LoadFile(path, failure_text::kNotAQckDatabase) == LoadOutcome::Refused)
        return false;
    cursor = text;
    return true;
}

bool QCK::NextRecord()
{
    if (!cursor)
        return false;
    const unsigned char *walk = reinterpret_cast<const unsigned char *>(cursor);
    // Any byte from NUL to LF ends a record: a tab starts the next one too.
    if (const long long left = BytesLeftFrom(cursor); left >= 0) {
        walk = FindByteBelow(walk, walk + left, 11);
    } else {
        while (*walk > 10)
            ++walk;
    }
    if (*walk == 0 || walk[1] == 0)
        return false;
    cursor = reinterpret_cast<char *>(const_cast<unsigned char *>(walk + 1));
    return true;
}

bool QCK::AppendRecord()
{
    char record[kQckRecordBufferSize];
    FormatRecord(record);

    if (!EnsureAppendRoom(kAppendHeadroom))
        return false;
    if (text_length > 3 && text[text_length - 1] != '\n')
        text_length = static_cast<int32_t>(WriteLineEnd(text + text_length) - text);
    std::memcpy(text + text_length, record, kRecordLength + 1);
    text_length += kRecordLength;
    if (!cursor)
        cursor = text;
    return true;
}

bool QCK::SaveQck(const char *path)
{
    if (text_length < 5)
        return Report(Result::Failed(failure_text::kNoCharts));
    if (!path || !*path)
        return Report(Result::Failed(failure_text::kNoFileName));
    CutTrailingEmptyLines(text, text_length);
    return Report(files::WriteWholeFile(path, text, static_cast<size_t>(text_length)));
}
