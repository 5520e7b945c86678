#include "findings_report.h"

#include <array>
#include <string_view>
#include <system_error>

#include "csv_fields.h"

namespace {

// Lines are gathered into pieces of this size before they are written.
constexpr size_t kPieceBytes = size_t{1} << 20;

void AppendHeader(std::string &text)
{
    AppendCsvLine(text, std::array<std::string_view, kFindingColumnCount>{"input", "record", "name", "field",
                                                                           "before", "after", "finding"});
}

}  // namespace

FindingsReportFile::~FindingsReportFile()
{
    StopWriter();
}

Result FindingsReportFile::Open(const std::string &path)
{
    path_ = path;
    if (!file_.Open(path.c_str()))
        return Result::Failed(file_.error()).About(path);
    pending_.reserve(kPieceBytes + kPieceBytes / 4);
    AppendHeader(pending_);
    if (!writer_.joinable()) {
        stopping_ = false;
        try {
            writer_ = std::thread(&FindingsReportFile::WriteLoop, this);
        } catch (const std::system_error &) {
            // No thread to be had: the pieces are written where they fill.
        }
    }
    return Result();
}

void FindingsReportFile::Append(const FoundChart &chart, const Finding &finding)
{
    AppendReportLine(pending_, chart, finding);
    if (pending_.size() >= kPieceBytes)
        HandOver();
}

void FindingsReportFile::AppendLine(std::string_view line)
{
    pending_.append(line);
    if (pending_.size() >= kPieceBytes)
        HandOver();
}

void FindingsReportFile::HandOver()
{
    if (!writer_.joinable()) {
        if (!failed_ && !file_.Write(pending_.data(), pending_.size()))
            failed_ = true;
        pending_.clear();
        return;
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !piece_waiting_; });
        // The writer left its piece empty, with its memory, for the next.
        handed_.swap(pending_);
        piece_waiting_ = true;
    }
    changed_.notify_all();
}

void FindingsReportFile::WriteLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return piece_waiting_ || stopping_; });
        if (!piece_waiting_)
            return;
        lock.unlock();
        if (!failed_ && !file_.Write(handed_.data(), handed_.size()))
            failed_ = true;
        handed_.clear();
        lock.lock();
        piece_waiting_ = false;
        changed_.notify_all();
    }
}

void FindingsReportFile::StopWriter()
{
    if (!writer_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

Result FindingsReportFile::Commit()
{
    HandOver();
    StopWriter();
    if (failed_ || !file_.Commit())
        return Result::Failed(file_.error()).About(path_);
    return Result();
}

void FindingsReportFile::Discard()
{
    StopWriter();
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
