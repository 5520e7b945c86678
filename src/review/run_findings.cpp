#include "run_findings.h"

#include <algorithm>

#include "csv_fields.h"
#include "findings_report.h"
#include "finding_text.h"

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
    if (report_)
        report_->Append(current_chart_, finding);
    CountAndKeep(std::move(finding));
}

void RunFindings::CountAndKeep(Finding finding)
{
    Count(finding.kind, finding.field, finding.detail);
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
    if (report_)
        current_chart_ = chart;
    charts_.push_back(std::move(chart));
}

std::vector<std::string> RunFindings::SummaryLines() const
{
    std::vector<std::string> lines;
    for (const FindingGroup &group : groups_)
        lines.push_back(finding_text::SummaryLine(target_name_, group.kind, group.field, group.detail, group.count));
    return lines;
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
    const auto fields = FindingFields(findings.charts()[entry.chart], entry.finding);
    std::array<std::string, kFindingColumnCount> columns;
    for (size_t i = 0; i < kFindingColumnCount; ++i)
        columns[i] = std::string(fields[i]);
    return columns;
}
