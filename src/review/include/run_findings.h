#pragma once
// The findings of one run: their counts by kind and, when kept, each one
// with the chart it is about, for the report.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"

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

class FindingsReportFile;

class RunFindings {
public:
    // The target the findings of what it kept are about, as the summary
    // names it ("QCK").
    void SetTargetName(std::string name) { target_name_ = std::move(name); }
    void KeepDetails(bool keep) { details_kept_ = keep; }
    // Writes each finding into the report as it comes, with or without
    // keeping it; null stops. The report outlives the findings' run.
    void StreamTo(FindingsReportFile *report) { report_ = report; }

    // Counts the finding; with details kept, keeps it for the chart added
    // last, and with a report, writes it.
    void Add(Finding finding);
    // Counts `count` findings that are never reported one by one.
    void Count(FindingKind kind, ChartField field, int detail, long long count = 1);
    // Starts the findings of another chart; with details kept or a report only.
    void AddChart(FoundChart chart);

    bool empty() const { return groups_.empty(); }
    bool details_kept() const { return details_kept_; }
    // Whether each finding is wanted with its chart and texts, kept or written.
    bool described() const { return details_kept_ || report_ != nullptr; }
    const std::vector<FindingGroup> &groups() const { return groups_; }
    const std::vector<FoundChart> &charts() const { return charts_; }
    const std::vector<ChartFinding> &details() const { return details_; }

    // One line per group, in a fixed order: what the target could not keep,
    // what it holds in another form, the checks of doubtful data, the zones,
    // the duplicates. "QCK: 312 charts lost their notes", "Check: 3 charts
    // have an impossible date or month".
    std::vector<std::string> SummaryLines() const;

    // The findings so far are of the outputs ended, written or not.
    void MarkOutputEnd();
    // Forgets the findings since the last output ended, of charts that no
    // output holds: an aborted run's unit under way.
    void DropAfterLastOutput();

private:
    // Add's and AddComposed's work besides the report.
    void CountAndKeep(Finding finding);

    std::string target_name_;
    bool details_kept_ = false;
    std::vector<FindingGroup> groups_;
    std::vector<FoundChart> charts_;
    std::vector<ChartFinding> details_;
    FindingsReportFile *report_ = nullptr;
    FoundChart current_chart_;   // the chart of the findings being written
    // What the findings held at the last output's end.
    std::vector<FindingGroup> ended_outputs_groups_;
    size_t ended_outputs_charts_ = 0;
    size_t ended_outputs_details_ = 0;
};

// The kinds of finding a user tells apart, in the summary's order: what the
// target could not keep, what it holds in another form, the checks of
// doubtful data, the zones, the duplicates.
enum class FindingClass { NotKept, OtherForm, Check, Zone, Duplicate };
FindingClass ClassOfFinding(FindingKind kind, int detail);

// The columns of one finding as the report and the windows' findings table
// show them: input, record, name, field, before, after, finding.
constexpr size_t kFindingColumnCount = 7;
std::array<std::string_view, kFindingColumnCount> FindingFields(const FoundChart &chart, const Finding &finding);
std::array<std::string, kFindingColumnCount> FindingColumns(const RunFindings &findings, const ChartFinding &entry);
// Appends the finding's line of the report, CR LF ended, to `text`.
void AppendReportLine(std::string &text, const FoundChart &chart, const Finding &finding);
