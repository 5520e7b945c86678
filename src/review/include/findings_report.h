#pragma once
// The report of a run's findings: a header line, then one CSV line per chart
// and finding with the columns input, record, name, field, before, after,
// finding (RFC 4180 quoting, UTF-8 after its byte-order mark, CR LF).

#include <string>
#include <string_view>

#include "byte_sink.h"
#include "file_layer.h"
#include "result.h"
#include "run_findings.h"

// The report written while the run finds: its lines go out in pieces, so a
// run of a million charts keeps none of them (NUM keeps six fields fewer
// than AAF, and a report of a million charts takes 700 MB). Like every
// output it is written beside its place and put there only when complete.
class FindingsReportFile {
public:
    Result Open(const std::string &path);
    void Append(const FoundChart &chart, const Finding &finding);
    // Writes what is left and puts the report in its place.
    Result Commit();
    // Leaves its place as it was, and an earlier report there: the report
    // of an aborted run tells of charts it never wrote.
    void Discard();

private:
    void WritePending();

    files::SafeOutputFile file_;
    std::string path_;
    std::string pending_;   // the piece being filled
    bool failed_ = false;
};

// The report of findings kept with their charts (RunFindings::KeepDetails).
Result WriteFindingsReport(const RunFindings &findings, files::ByteSink &sink);
Result SaveFindingsReport(const RunFindings &findings, const std::string &path);
