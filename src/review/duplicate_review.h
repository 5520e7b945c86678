#pragma once
// The search for duplicates among the charts of one output, in their order:
// each chart against those before it, and where the earlier one came from.

#include <cstdint>
#include <string>
#include <vector>

#include "duplicates.h"
#include "finding.h"

struct ChartSource;

class DuplicateReview {
public:
    explicit DuplicateReview(bool skip_duplicates) : skip_duplicates_(skip_duplicates) {}

    // The earlier chart of the unit that the chart from `source` duplicates,
    // if any; a chart that is no duplicate is kept for the charts after it.
    DuplicateMatch Find(const DuplicateKey &key, const ChartSource &source);
    void Prefetch(const DuplicateKey &key) const { duplicates_.Prefetch(key); }
    // Whether the chart of the match is left out of its output.
    bool LeftOut(const DuplicateMatch &match) const
    {
        return skip_duplicates_ && match.kind == DuplicateKind::Duplicate;
    }
    // The finding of a match; `described`, with its texts, about the chart
    // named `name` (UTF-8).
    Finding FindingOf(const DuplicateMatch &match, bool described, std::string name) const;
    // Duplicates are looked for within one output.
    void EndUnit();

private:
    std::string SourceName(uint64_t source) const;

    bool skip_duplicates_;
    // Each chart is kept with its source, for naming it as a later chart's
    // original: the index of its input in inputs_ in the high half, and its
    // record number or, with kChartFileSource, the index of its chart file
    // in chart_files_ in the low half.
    DuplicateTable duplicates_;
    std::vector<std::string> inputs_;
    std::vector<std::string> chart_files_;
};
