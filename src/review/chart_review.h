#pragma once
// The review of every chart a run converts: before it is written, the checks
// of doubtful data and the search for duplicates; after, the comparison of
// the chart as read from its input with the record written for it, read
// back by the target's own reader. What it finds goes into the run's
// findings; it never changes a chart.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart.h"
#include "code_page.h"
#include "duplicates.h"
#include "read_notes.h"
#include "run_findings.h"
#include "written_chart.h"
#include "zone_check.h"

// A chart as read from its input, with its notes, what its reader noted and
// what its format holds: a member the input format has no place for holds
// a default, which no target can lose.
struct InputChart {
    const Chart &chart;
    std::string_view notes;
    const ChartReadNotes &read_notes;
    const FormatHolds &holds;
};

// Where a chart comes from: the entry of the list, and the record number of
// a database (from 1) or the path of a chart file.
struct ChartSource {
    const std::string &input;
    int record;
    const std::string *chart_file;
};

// A flagged chart's zone and daylight saving as the run writes them, when
// asked to fix zones.
struct ZoneFix {
    double zone;
    int32_t dst_code;
};

class ChartReview {
public:
    // Checking zones loads the time-zone database; without it, zone_failure()
    // says why and the charts go unchecked.
    ChartReview(RunFindings &findings, const WrittenForm &form, int code_page, bool skip_duplicates,
                ZoneChecking zone_checking = ZoneChecking::Off);
    ~ChartReview();

    // Checks the chart and looks for an earlier chart of the unit it
    // duplicates. False when it is to be left out.
    bool Admit(const InputChart &input, const ChartSource &source);
    // The same with the chart's duplicates key made before: a caller who
    // knows the charts ahead has their keys made ahead and prefetches each
    // lookup a few charts before its Admit.
    bool Admit(const InputChart &input, const ChartSource &source, const DuplicateKey &key);
    void PrefetchDuplicate(const DuplicateKey &key) const;
    // Compares the chart with the record written for it: an AAF record from
    // just past its "#A93:" up to `end`, or a QCK line of `size` bytes, with
    // the month tables of the store that wrote it.
    void CompareWrittenAaf(const InputChart &input, const char *record, const char *end,
                           const int32_t (&month_length)[12]);
    void CompareWrittenQck(const InputChart &input, const char *line, size_t size,
                           const char (&month_names)[12][4]);
    // Duplicates are looked for within one output.
    void EndUnit();

    // The zone the chart admitted last is to be written with; null when it
    // keeps its own.
    const ZoneFix *zone_fix() const { return zone_fixed_ ? &zone_fix_ : nullptr; }
    // Why zones could not be checked; succeeded when they could or were not
    // asked for.
    const Result &zone_failure() const { return zone_failure_; }

private:
    void Compare(const InputChart &input);
    void CompareName(const Chart &before, const Chart &after);
    void CompareSex(char before, char after);
    void CompareText(ChartField field, std::string_view before, std::string_view after, bool held);
    void CompareNumbers(const Chart &before, const Chart &after, const FormatHolds &read);
    void CompareAltitude(const ChartReadNotes &before, const ChartReadNotes &after);
    void ReportLostLetters(const InputChart &input);
    void ReportDuplicate(const DuplicateMatch &match);
    void CheckZone(const Chart &chart, uint16_t checks);

    // Counts the finding, and with details kept keeps it with its chart;
    // `describe` fills its texts only then.
    template <typename Describe>
    void Report(FindingKind kind, ChartField field, int detail, Describe describe);
    // A text of the code page in UTF-8, as findings show it.
    std::string Utf8(std::string_view text) const;
    std::string SourceName(uint32_t source) const;

    RunFindings &findings_;
    const WrittenForm &form_;
    const UpperHalf &page_;
    int code_page_;
    bool skip_duplicates_;
    DuplicateTable duplicates_;
    // The sources of the unit's charts, for naming a duplicate's original.
    struct SourceEntry {
        uint32_t input;        // index into inputs_
        int32_t record;        // 0 for a chart file
        uint32_t chart_file;   // index into chart_files_
    };
    std::vector<SourceEntry> sources_;
    std::vector<std::string> inputs_;
    std::vector<std::string> chart_files_;
    // The chart under review and whether the details hold it yet.
    const ChartSource *source_ = nullptr;
    const Chart *chart_ = nullptr;
    bool chart_added_ = false;
    WrittenChart written_;
    ZoneChecking zone_checking_;
    std::unique_ptr<ZoneChecker> zone_checker_;
    Result zone_failure_;
    ZoneFix zone_fix_{};
    bool zone_fixed_ = false;
};
