#include "findings_log.h"

#include <utility>

void FindingsLog::AddChart(FoundChart chart)
{
    entries_.push_back({EntryType::Chart, {}, {}, 0, charts_.size()});
    charts_.push_back(std::move(chart));
}

void FindingsLog::Add(Finding finding)
{
    entries_.push_back({EntryType::Finding, finding.kind, finding.field, finding.detail, findings_.size()});
    findings_.push_back(std::move(finding));
}

void FindingsLog::Count(FindingKind kind, ChartField field, int detail)
{
    entries_.push_back({EntryType::Count, kind, field, detail, 0});
}

void FindingsLog::MoveInto(RunFindings &findings, size_t from, size_t to, bool &chart_named)
{
    for (size_t i = from; i < to; ++i) {
        Entry &entry = entries_[i];
        switch (entry.type) {
        case EntryType::Chart:
            if (!chart_named)
                findings.AddChart(std::move(charts_[entry.index]));
            chart_named = true;
            break;
        case EntryType::Finding:
            findings.Add(std::move(findings_[entry.index]));
            break;
        case EntryType::Count:
            findings.Count(entry.kind, entry.field, entry.detail);
            break;
        }
    }
}

void FindingsLog::Clear()
{
    entries_.clear();
    charts_.clear();
    findings_.clear();
}
