#pragma once
// The findings of one run: their counts by kind and, when kept, each one
// with the chart it is about, for the report.

#include <array>
#include <string>
#include <vector>

#include "byte_sink.h"
#include "finding.h"
#include "result.h"

// The findings of one kind about one field, counted over the run.
struct FindingGroup {
    FindingKind kind;
    ChartField field;
    int detail;
    long long count;
};

// A finding and the chart it is about.
struct ChartFinding {
    size_t chart;   // index into RunFindings::charts()
    Finding finding;
};

class RunFindings {
public:
    // The target the findings of what it kept are about, as the summary
    // names it ("QCK").
    void SetTargetName(std::string name) { target_name_ = std::move(name); }
    void KeepDetails(bool keep) { details_kept_ = keep; }

    // Counts the finding; with details kept, keeps it for the chart added last.
    void Add(Finding finding);
    // Starts the findings of another chart; with details kept only.
    void AddChart(FoundChart chart);

    bool empty() const { return groups_.empty(); }
    bool details_kept() const { return details_kept_; }
    const std::vector<FindingGroup> &groups() const { return groups_; }
    const std::vector<FoundChart> &charts() const { return charts_; }
    const std::vector<ChartFinding> &details() const { return details_; }

    // One line per group, in the order they were first found: "QCK: 312
    // charts lost their notes", "Check: 3 charts have an impossible date".
    std::vector<std::string> SummaryLines() const;

private:
    std::string target_name_;
    bool details_kept_ = false;
    std::vector<FindingGroup> groups_;
    std::vector<FoundChart> charts_;
    std::vector<ChartFinding> details_;
};

// The columns of one finding as the report and the windows' findings table
// show them: input, record, name, field, before, after, finding.
constexpr size_t kFindingColumnCount = 7;
std::array<std::string, kFindingColumnCount> FindingColumns(const RunFindings &findings, const ChartFinding &entry);

// The report: a header line, then one CSV line per chart and finding with the
// columns input, record, name, field, before, after, finding (RFC 4180
// quoting, UTF-8, CR LF). Needs the details kept.
Result WriteFindingsReport(const RunFindings &findings, files::ByteSink &sink);
Result SaveFindingsReport(const RunFindings &findings, const std::string &path);
