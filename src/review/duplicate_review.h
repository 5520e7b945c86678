#pragma once
// The search for duplicates among the charts of one output, in their order:
// each chart against those before it, where the earlier one came from and
// where it was written.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "duplicates.h"
#include "review.h"

struct ChartSource;

class DuplicateReview {
public:
    explicit DuplicateReview(bool skip_duplicates) : skip_duplicates_(skip_duplicates) {}

    // The earlier chart of the unit that the chart from `source` duplicates,
    // if any; a chart that is no duplicate is kept for the charts after it.
    DuplicateMatch Find(const DuplicateKey &key, const ChartSource &source);
    // The chart of the last Find, if it was kept, was written at `offset`
    // of the output's text.
    void SetWritten(int64_t offset);
    // Where the earlier chart of the match was written; -1 when unknown.
    int64_t WrittenAt(const DuplicateMatch &match) const;
    // Whether the chart of the match is left out of its output.
    bool LeftOut(const DuplicateMatch &match) const
    {
        return skip_duplicates_ && match.kind == DuplicateKind::Duplicate;
    }
    // The finding of a match about the chart from `source`; `described`,
    // with its texts, about the chart named `name` (UTF-8). `left_out_texts`:
    // what a chart left out held that the earlier one does not.
    Finding FindingOf(const DuplicateMatch &match, const ChartSource &source, bool described, std::string name,
                      const std::string &left_out_texts) const;
    // Duplicates are looked for within one output.
    void EndUnit();

private:
    // A chart kept for the charts after it: the index of its input in
    // inputs_, and its record number or the index of its chart file in
    // chart_files_.
    struct KeptChart {
        uint32_t input;
        uint32_t chart_file;   // kNoChartFile for a database's record
        int32_t record;
        int64_t written_at;
    };
    static constexpr uint32_t kNoChartFile = UINT32_MAX;

    std::string SourceName(const KeptChart &earlier, const ChartSource &source) const;

    bool skip_duplicates_;
    DuplicateTable duplicates_;   // each chart under its index in kept_
    std::vector<KeptChart> kept_;
    bool last_kept_ = false;
    std::vector<std::string> inputs_;
    std::vector<std::string> chart_files_;
    // How many chart files of the unit have each file name: where several
    // do, a chart file is named with its folder.
    std::map<std::string, int> chart_file_names_;
};
