#pragma once
// Findings held in the order they were found, for the run's findings to
// take in later: charts reviewed on several threads at once reach the run's
// counts, summary and report in the order of the charts all the same.

#include <cstddef>
#include <string>
#include <vector>

#include "finding.h"
#include "run_findings.h"

class FindingsLog {
public:
    // For the findings of `run`, whose wishes it follows.
    explicit FindingsLog(const RunFindings &run) : run_(run) {}

    // Whether each finding is wanted with its chart and texts.
    bool described() const { return run_.described(); }
    // As RunFindings's.
    void AddChart(FoundChart chart);
    void Add(Finding finding);
    void Count(FindingKind kind, ChartField field, int detail);

    // Where the next entry goes: a chart's findings lie between two marks.
    size_t mark() const { return entries_.size(); }
    // Hands the entries from `from` to `to` on to `findings`, moving their
    // texts. A chart named once is not named again: `chart_named` tells
    // whether the findings hold the chart of these entries already, and
    // becomes true where they name it. A run that only streams its report
    // is handed no chart, only the lines composed with it.
    void MoveInto(RunFindings &findings, size_t from, size_t to, bool &chart_named);
    // Empties the log; its chart of lines stays.
    void Clear();

    // A run that only streams its report is handed a log's report lines in
    // stretches and its counts at once, rather than entry by entry: the
    // review takes logs in one after another on one thread, and a million
    // charts can have six million findings. Whether this log can be: every
    // finding in it has its line.
    bool TakesLinesApart() const;
    // Where the next report line goes.
    size_t line_mark() const { return report_lines_.size(); }
    // Hands on the report lines from mark `from` to mark `to`.
    void HandLines(RunFindings &findings, size_t from, size_t to) const;
    // Makes the run's findings know every kind of finding first found
    // before entry `entry`, in the order found, so that kinds the run finds
    // after these come after them in its summary.
    void HandKindsFoundBefore(RunFindings &findings, size_t entry);
    // Hands on the log's counts.
    void HandCounts(RunFindings &findings);

private:
    enum class EntryType : unsigned char { Chart, Finding, Count };
    // Small, since most are only counted: the texts of a chart or a
    // described finding lie apart.
    struct Entry {
        EntryType type;
        FindingKind kind;
        ChartField field;
        int detail;
        size_t index;   // into charts_ or findings_ (a finding not kept: none)
        // A described finding's line of the report, in report_lines_.
        size_t line_start;
        size_t line_size;
    };

    // The count of one kind of finding in a log whose lines go apart, and
    // the entry it was first found at.
    struct KindCount {
        FindingKind kind;
        ChartField field;
        int detail;
        size_t first_entry;
        long long count;
    };

    bool LinesGoApart() const { return run_.streams_report() && !run_.details_kept(); }
    void CountKind(FindingKind kind, ChartField field, int detail);

    const RunFindings &run_;
    std::vector<Entry> entries_;
    std::vector<KindCount> kind_counts_;   // in the order first found
    size_t kind_counts_handed_ = 0;        // those the run's findings know of
    bool lines_only_ = true;
    std::vector<FoundChart> charts_;
    std::vector<Finding> findings_;
    // For a run that streams a report, each described finding's line is
    // composed where the finding is made, on the thread that found it:
    // taking the log in then only appends the lines.
    std::string report_lines_;
    // A run that only streams its report keeps no chart: the chart of the
    // lines being composed, kept from chart to chart to spare allocations.
    // A clear keeps it, as a log taken in while its chart is reviewed (in
    // step, before the chart is written) goes on with the same chart.
    FoundChart line_chart_;
    bool has_line_chart_ = false;
};
