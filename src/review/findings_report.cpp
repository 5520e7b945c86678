/*
 * Writes findings as CSV, either while the run goes on or all at once afterwards. The streaming
 * way gathers lines in pending_ and writes them in pieces, and Commit writes the remainder and
 * finishes the file. The other way builds the whole text in memory from the kept details and hands
 * it to a sink in one write. Both begin with the same header.
 */
#include "review.h"

#include <array>
#include <string_view>

#include "encodings.h"

namespace {

// Lines are gathered into pieces of this size before they are written.
constexpr size_t kPieceBytes = size_t{1} << 20;

// The byte-order mark first: Excel on Windows takes a CSV file without it
// for the ANSI code page and shows every letter beyond ASCII wrongly.
void AppendHeader(std::string &text)
{
    text += kUtf8ByteOrderMark;
    AppendCsvLine(text, std::array<std::string_view, kFindingColumnCount>{"input", "record", "name", "field",
                                                                           "before", "after", "finding"});
}

}  // namespace

Result FindingsReportFile::Open(const std::string &path)
{
    path_ = path;
    if (!file_.Open(path.c_str()))
        return Result::Failed(file_.error()).About(path);
    // A quarter more than a piece, since the line that fills it may run past the mark; up to that
    // much the buffer need not grow.
    pending_.reserve(kPieceBytes + kPieceBytes / 4);
    AppendHeader(pending_);
    return Result();
}

void FindingsReportFile::Append(const FoundChart &chart, const Finding &finding)
{
    AppendReportLine(pending_, chart, finding);
    if (pending_.size() >= kPieceBytes)
        WritePending();
}

void FindingsReportFile::WritePending()
{
    // After one failed write the later pieces are dropped, and the failure is told only by Commit.
    // The buffer is emptied all the same, so it does not grow for the rest of the run.
    if (!failed_ && !file_.Write(pending_.data(), pending_.size()))
        failed_ = true;
    pending_.clear();
}

Result FindingsReportFile::Commit()
{
    WritePending();
    // A report with a failed piece is never committed, as the test stops before file_.Commit().
    if (failed_ || !file_.Commit())
        return Result::Failed(file_.error()).About(path_);
    return Result();
}

void FindingsReportFile::Discard()
{
    pending_.clear();
    file_.Discard();
}

Result WriteFindingsReport(const RunFindings &findings, files::ByteSink &sink)
{
    std::string text;
    AppendHeader(text);
    for (const ChartFinding &entry : findings.details())
        AppendReportLine(text, findings.charts()[entry.chart], entry.finding);
    if (!sink.Write(text.data(), text.size()) || !sink.Commit())
        return Result::Failed(sink.error());
    return Result();
}

Result SaveFindingsReport(const RunFindings &findings, const std::string &path)
{
    files::SafeOutputFile file;
    if (!file.Open(path.c_str()))
        return Result::Failed(file.error()).About(path);
    return WriteFindingsReport(findings, file).About(path);
}
