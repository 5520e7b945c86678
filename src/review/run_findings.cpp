#include "run_findings.h"

#include <algorithm>

#include "csv_fields.h"
#include "file_layer.h"
#include "finding_text.h"

void RunFindings::Add(Finding finding)
{
    const auto group = std::find_if(groups_.begin(), groups_.end(), [&](const FindingGroup &known) {
        return known.kind == finding.kind && known.field == finding.field && known.detail == finding.detail;
    });
    if (group == groups_.end())
        groups_.push_back({finding.kind, finding.field, finding.detail, 1});
    else
        ++group->count;
    if (details_kept_ && !charts_.empty())
        details_.push_back({charts_.size() - 1, std::move(finding)});
}

void RunFindings::AddChart(FoundChart chart)
{
    if (details_kept_)
        charts_.push_back(std::move(chart));
}

std::vector<std::string> RunFindings::SummaryLines() const
{
    std::vector<std::string> lines;
    for (const FindingGroup &group : groups_)
        lines.push_back(finding_text::SummaryLine(target_name_, group.kind, group.field, group.detail, group.count));
    return lines;
}

std::array<std::string, kFindingColumnCount> FindingColumns(const RunFindings &findings, const ChartFinding &entry)
{
    const FoundChart &chart = findings.charts()[entry.chart];
    return {chart.input,           chart.record,         chart.name,        finding_text::FieldName(entry.finding.field),
            entry.finding.before, entry.finding.after, entry.finding.text};
}

Result WriteFindingsReport(const RunFindings &findings, files::ByteSink &sink)
{
    std::string text;
    AppendCsvLine(text, std::array<std::string_view, kFindingColumnCount>{"input", "record", "name", "field", "before",
                                                                           "after", "finding"});
    for (const ChartFinding &entry : findings.details())
        AppendCsvLine(text, FindingColumns(findings, entry));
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
