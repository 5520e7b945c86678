/*
 * Tallies a run's findings into groups, optionally keeps each one with its chart, and turns them
 * into summary lines and seven-column rows. A finding goes first to the report, if one is set,
 * then into its group, then into the kept details. AddChart has to come before the findings of its
 * chart, since both the report and the details attach a finding to the chart added last.
 * MarkOutputEnd records a point that DropAfterLastOutput returns to.
 */
#include "review.h"

#include <algorithm>
#include <tuple>

#include "finding_text.h"

// Kind, field and detail together identify a group: counting 1 and then 3 under the same three
// leaves one group of 4. A new group goes at the end, so groups_ keeps the order of first finding.
void RunFindings::Count(FindingKind kind, ChartField field, int detail, long long count)
{
    const auto group = std::find_if(groups_.begin(), groups_.end(), [&](const FindingGroup &known) {
        return known.kind == kind && known.field == field && known.detail == detail;
    });
    if (group == groups_.end())
        groups_.push_back({kind, field, detail, count});
    else
        group->count += count;
}

void RunFindings::Add(Finding finding)
{
    // The report comes first because the next step moves the finding's contents away.
    if (report_)
        report_->Append(current_chart_, finding);
    CountAndKeep(std::move(finding));
}

void RunFindings::CountAndKeep(Finding finding)
{
    Count(finding.kind, finding.field, finding.detail);
    // Without a chart, size() - 1 would wrap around to a huge index, so such a finding is counted
    // but not kept.
    if (details_kept_ && !charts_.empty())
        details_.push_back({charts_.size() - 1, std::move(finding)});
}

void RunFindings::AddChart(FoundChart chart)
{
    if (!details_kept_) {
        if (report_)
            current_chart_ = std::move(chart);
        return;
    }
    // This has to be a copy, made before the move below empties the chart.
    if (report_)
        current_chart_ = chart;
    charts_.push_back(std::move(chart));
}

namespace {

// The summary's order, whatever the order the findings came in: what the
// target could not keep, what it holds in another form, the checks of
// doubtful data, the zones (one that differs from the zone's main city and
// one not checked among them: neither is a doubt about the chart), the
// duplicates.
int SummaryRank(const FindingGroup &group)
{
    switch (group.kind) {
    case FindingKind::NotKept: return 0;
    case FindingKind::Cut: return 1;
    case FindingKind::LetterReplaced: return 2;
    case FindingKind::Changed: return 3;
    case FindingKind::OtherForm: return 4;
    case FindingKind::Check:
        if (group.detail == static_cast<int>(CheckKind::ZoneDiffersFromMainCity))
            return 7;
        return group.detail == static_cast<int>(CheckKind::ZoneNotChecked) ? 8 : 5;
    case FindingKind::ZoneAgrees: return 6;
    case FindingKind::ZoneFixed: return 9;
    case FindingKind::Duplicate: return 10;
    case FindingKind::PossibleDuplicate: return 11;
    }
    return 12;
}

// A check is worded by its kind alone: a run that only counts its checks
// counts them under another field than one that describes them.
auto SummaryKey(const FindingGroup &group)
{
    // All checks get the same field here, so they sort by rank and then detail. This affects the
    // order only: groups with different fields still get a line each.
    const bool check = group.kind == FindingKind::Check;
    return std::make_tuple(SummaryRank(group), check ? ChartField::Name : group.field, group.detail);
}

}  // namespace

std::vector<std::string> RunFindings::SummaryLines() const
{
    // Sorting pointers leaves groups_ itself in its order of first finding.
    std::vector<const FindingGroup *> ordered;
    for (const FindingGroup &group : groups_)
        ordered.push_back(&group);
    std::sort(ordered.begin(), ordered.end(), [](const FindingGroup *left, const FindingGroup *right) {
        return SummaryKey(*left) < SummaryKey(*right);
    });
    std::vector<std::string> lines;
    for (const FindingGroup *group : ordered)
        lines.push_back(
            finding_text::SummaryLine(target_name_, group->kind, group->field, group->detail, group->count));
    return lines;
}

void RunFindings::MarkOutputEnd()
{
    ended_outputs_groups_ = groups_;
    ended_outputs_charts_ = charts_.size();
    ended_outputs_details_ = details_.size();
}

// Before any MarkOutputEnd the marks are empty and zero, so everything is forgotten. Kept details
// go together with their charts, which keeps the remaining chart indexes valid.
void RunFindings::DropAfterLastOutput()
{
    groups_ = ended_outputs_groups_;
    charts_.resize(ended_outputs_charts_);
    details_.resize(ended_outputs_details_);
}

FindingClass ClassOfFinding(FindingKind kind, int detail)
{
    switch (kind) {
    case FindingKind::NotKept:
    case FindingKind::Cut:
    case FindingKind::LetterReplaced:
    case FindingKind::Changed: return FindingClass::NotKept;
    case FindingKind::OtherForm: return FindingClass::OtherForm;
    case FindingKind::Check:
        // Relies on the order of CheckKind: ZoneOfNearbyPlace and every value after it count as
        // zone findings.
        return detail >= static_cast<int>(CheckKind::ZoneOfNearbyPlace) ? FindingClass::Zone : FindingClass::Check;
    case FindingKind::ZoneAgrees:
    case FindingKind::ZoneFixed: return FindingClass::Zone;
    case FindingKind::Duplicate:
    case FindingKind::PossibleDuplicate: return FindingClass::Duplicate;
    }
    return FindingClass::Check;
}

std::array<std::string_view, kFindingColumnCount> FindingFields(const FoundChart &chart, const Finding &finding)
{
    return {chart.input,    chart.record,  chart.name,  finding_text::FieldName(finding.field),
            finding.before, finding.after, finding.text};
}

void AppendReportLine(std::string &text, const FoundChart &chart, const Finding &finding)
{
    AppendCsvLine(text, FindingFields(chart, finding));
}

std::array<std::string, kFindingColumnCount> FindingColumns(const RunFindings &findings, const ChartFinding &entry)
{
    // The entry must come from these same findings, as its chart index is not checked.
    const auto fields = FindingFields(findings.charts()[entry.chart], entry.finding);
    std::array<std::string, kFindingColumnCount> columns;
    for (size_t i = 0; i < kFindingColumnCount; ++i)
        columns[i] = std::string(fields[i]);
    return columns;
}
