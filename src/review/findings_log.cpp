/*
 * Records charts, findings and counts as small entries in the order they come, then replays them
 * into a RunFindings. Finding texts and charts lie in vectors the entries index, and composed
 * report lines lie end to end in one string. A filled log is handed on either through MoveInto,
 * entry by entry, or, where TakesLinesApart holds, through HandLines, HandKindsFoundBefore and
 * HandCounts. Both ways pass on the counts, so using both for the same entries would count them
 * twice. Clear makes the log ready to be filled again.
 */
#include "findings_log.h"

#include <algorithm>
#include <utility>

namespace {

// The largest size_t, which no index into charts_ or findings_ reaches.
constexpr size_t kNotKept = static_cast<size_t>(-1);

}  // namespace

void FindingsLog::AddChart(FoundChart chart)
{
    if (run_.streams_report() && !run_.details_kept()) {
        // Only its findings' lines need it.
        entries_.push_back({EntryType::Chart, {}, {}, 0, kNotKept, 0, 0});
        line_chart_ = std::move(chart);
        has_line_chart_ = true;
        return;
    }
    entries_.push_back({EntryType::Chart, {}, {}, 0, charts_.size(), 0, 0});
    charts_.push_back(std::move(chart));
}

void FindingsLog::CountKind(FindingKind kind, ChartField field, int detail)
{
    // A linear search: the list grows with the distinct triples of kind, field and detail, not
    // with the findings.
    const auto kind_count = std::find_if(kind_counts_.begin(), kind_counts_.end(), [&](const KindCount &known) {
        return known.kind == kind && known.field == field && known.detail == detail;
    });
    if (kind_count == kind_counts_.end())
        kind_counts_.push_back({kind, field, detail, entries_.size(), 1});
    else
        ++kind_count->count;
}

void FindingsLog::Add(Finding finding)
{
    // Counted before its entry is pushed, so that entries_.size() in CountKind is this finding's
    // own index.
    if (LinesGoApart())
        CountKind(finding.kind, finding.field, finding.detail);
    Entry entry{EntryType::Finding, finding.kind, finding.field, finding.detail, kNotKept, 0, 0};
    const FoundChart *const chart = has_line_chart_ ? &line_chart_ : charts_.empty() ? nullptr : &charts_.back();
    if (run_.streams_report() && chart) {
        entry.line_start = report_lines_.size();
        AppendReportLine(report_lines_, *chart, finding);
        entry.line_size = report_lines_.size() - entry.line_start;
    }
    // A finding without a line, such as one added before any chart, is kept whole even if details
    // are not wanted, or its texts would be lost. It also rules out handing the lines apart until
    // the next Clear.
    if (entry.line_size == 0 || run_.details_kept()) {
        lines_only_ = false;
        entry.index = findings_.size();
        findings_.push_back(std::move(finding));
    }
    entries_.push_back(entry);
}

void FindingsLog::Count(FindingKind kind, ChartField field, int detail)
{
    if (LinesGoApart())
        CountKind(kind, field, detail);
    entries_.push_back({EntryType::Count, kind, field, detail, 0, 0, 0});
}

void FindingsLog::MoveInto(RunFindings &findings, size_t from, size_t to, bool &chart_named)
{
    // Findings kept only as their lines and counts, as a run that only
    // streams its report keeps them, lie one after another in the lines:
    // they are handed on a run of lines at a time.
    size_t lines_start = 0;
    size_t lines_end = 0;
    const auto hand_lines = [&] {
        HandLines(findings, lines_start, lines_end);
        lines_start = lines_end = 0;
    };
    for (size_t i = from; i < to; ++i) {
        Entry &entry = entries_[i];
        if (entry.type == EntryType::Finding && entry.line_size > 0 && entry.index == kNotKept) {
            // Lines at 0 to 40 and 40 to 90 go out as one stretch, 0 to 90; a line starting at 120
            // ends that stretch and begins another.
            if (entry.line_start != lines_end) {
                hand_lines();
                lines_start = entry.line_start;
            }
            lines_end = entry.line_start + entry.line_size;
            findings.Count(entry.kind, entry.field, entry.detail);
            continue;
        }
        // Lines gathered so far go out before any other entry, which keeps the report in the order
        // found.
        hand_lines();
        switch (entry.type) {
        case EntryType::Chart:
            // A chart without an index has no texts here to move, yet counts as named.
            if (!chart_named && entry.index != kNotKept)
                findings.AddChart(std::move(charts_[entry.index]));
            chart_named = true;
            break;
        case EntryType::Finding:
            if (entry.line_size == 0) {
                findings.Add(std::move(findings_[entry.index]));
                break;
            }
            // The line was composed when the finding was added, so it goes along with the finding.
            findings.AddComposed(std::move(findings_[entry.index]),
                                 std::string_view(report_lines_).substr(entry.line_start, entry.line_size));
            break;
        case EntryType::Count:
            findings.Count(entry.kind, entry.field, entry.detail);
            break;
        }
    }
    hand_lines();
}

bool FindingsLog::TakesLinesApart() const
{
    return LinesGoApart() && lines_only_;
}

void FindingsLog::HandLines(RunFindings &findings, size_t from, size_t to) const
{
    if (to > from)
        findings.AddComposedLines(std::string_view(report_lines_).substr(from, to - from));
}

void FindingsLog::HandKindsFoundBefore(RunFindings &findings, size_t entry)
{
    for (; kind_counts_handed_ < kind_counts_.size(); ++kind_counts_handed_) {
        const KindCount &kind_count = kind_counts_[kind_counts_handed_];
        // Kinds are listed by rising first_entry, so the first one too late ends the loop. For
        // entry 5, kinds first found at entries 0 to 4 are handed on, with a count of 0 that
        // leaves the totals to HandCounts.
        if (kind_count.first_entry >= entry)
            break;
        findings.Count(kind_count.kind, kind_count.field, kind_count.detail, 0);
    }
}

void FindingsLog::HandCounts(RunFindings &findings)
{
    for (const KindCount &kind_count : kind_counts_)
        findings.Count(kind_count.kind, kind_count.field, kind_count.detail, kind_count.count);
    // Every kind is known to the run now, so a later HandKindsFoundBefore has nothing to add.
    kind_counts_handed_ = kind_counts_.size();
}

void FindingsLog::Clear()
{
    // Marks taken before this no longer hold, as entries and lines start again from 0.
    entries_.clear();
    kind_counts_.clear();
    kind_counts_handed_ = 0;
    lines_only_ = true;
    charts_.clear();
    findings_.clear();
    report_lines_.clear();
}
