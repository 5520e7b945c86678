#pragma once
// The report of a run's findings: a header line, then one CSV line per chart
// and finding with the columns input, record, name, field, before, after,
// finding (RFC 4180 quoting, UTF-8, CR LF).

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "byte_sink.h"
#include "file_layer.h"
#include "result.h"
#include "run_findings.h"

// The report written while the run finds: its lines go out in pieces, so a
// run of a million charts keeps none of them. The pieces are written on a
// thread of their own, as the thread that takes the findings in their order
// is the review's narrowest part where every chart has findings (NUM keeps
// six fields fewer than AAF, and a report of a million charts takes 600 MB).
// Like every output it is written beside its place and put there only when
// complete.
class FindingsReportFile {
public:
    FindingsReportFile() = default;
    ~FindingsReportFile();
    FindingsReportFile(const FindingsReportFile &) = delete;
    FindingsReportFile &operator=(const FindingsReportFile &) = delete;

    Result Open(const std::string &path);
    void Append(const FoundChart &chart, const Finding &finding);
    // A line composed by AppendReportLine.
    void AppendLine(std::string_view line);
    // Writes what is left and puts the report in its place.
    Result Commit();
    // Leaves its place as it was, and an earlier report there: the report
    // of an aborted run tells of charts it never wrote.
    void Discard();

private:
    // Hands the piece filled so far to the writer, once it has written the
    // one before; without a writer thread, writes it here.
    void HandOver();
    void WriteLoop();
    void StopWriter();

    files::SafeOutputFile file_;
    std::string path_;
    std::string pending_;   // the piece being filled
    // The writer's own while it runs, and read once it has been joined.
    bool failed_ = false;
    // Under the mutex: the piece handed over, whether it waits to be
    // written, and whether the writer is to end.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string handed_;
    bool piece_waiting_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

// The report of findings kept with their charts (RunFindings::KeepDetails).
Result WriteFindingsReport(const RunFindings &findings, files::ByteSink &sink);
Result SaveFindingsReport(const RunFindings &findings, const std::string &path);
