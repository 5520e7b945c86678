#pragma once
// The review of every chart a run converts: before it is written, the checks
// of doubtful data; after, the comparison of the chart as read from its
// input with the record written for it, read back by the target's own
// reader. It never changes a chart.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "chart.h"
#include "encodings.h"
#include "written_chart.h"
#include "zone_check.h"

// How a chart's findings name it: the entry of the list, its record or
// chart file, and its name in UTF-8 from the code page `page`.
FoundChart FoundChartOf(const ChartSource &source, const Chart &chart, const UpperHalf &page);
std::string ShownName(const Chart &chart, const UpperHalf &page);

// Reviews one chart after another into the run's findings: the checks before
// it is written, the zone check among them, and the comparison after.
// Duplicates are the run's to look for (DuplicateReview), since they depend
// on every chart before.
class ChartReview {
public:
    // Checking zones loads the time-zone database; without it, zone_failure()
    // says why and the charts go unchecked.
    ChartReview(RunFindings &findings, const WrittenForm &form, int code_page,
                ZoneChecking zone_checking = ZoneChecking::Off);
    ~ChartReview();

    // Checks the chart before it is written.
    void Admit(const InputChart &input, const ChartSource &source);
    // Names the chart admitted last in the findings, once, before a finding
    // about it that the review did not make itself.
    void NameChart();
    // Compares the chart admitted last with the record written for it: an
    // AAF record from just past its "#A93:" up to `end`, or a QCK line of
    // `size` bytes, with the month tables of the store that wrote it.
    void CompareWrittenAaf(const InputChart &input, const char *record, const char *end,
                           const int32_t (&month_length)[12]);
    void CompareWrittenQck(const InputChart &input, const char *line, size_t size,
                           const char (&month_names)[12][4]);
    // What `left_out`, a duplicate left out of its output, holds that the
    // chart it duplicates, written as the AAF record or QCK line at
    // `record`, does not: "notes 'from a letter'", in UTF-8; empty when
    // nothing. Only the fields the target holds count: the rest neither
    // chart could keep.
    std::string LeftOutTexts(const InputChart &left_out, const char *record, const char *end,
                             const int32_t (&month_length)[12]);
    std::string LeftOutTexts(const InputChart &left_out, const char *line, size_t size,
                             const char (&month_names)[12][4]);

    // The zone the chart admitted last is to be written with; null when it
    // keeps its own.
    const ZoneFix *zone_fix() const { return zone_fixed_ ? &zone_fix_ : nullptr; }
    // Why zones could not be checked; succeeded when they could or were not
    // asked for.
    const Result &zone_failure() const { return zone_failure_; }
    const UpperHalf &page() const { return page_; }

private:
    // Whether the record written for the chart is the very record it was
    // read from: it then reads back as the chart was read, and where it is
    // the target's own record there is nothing to compare.
    bool WrittenAsRead(const InputChart &input, std::string_view written) const;
    void Compare(const InputChart &input);
    std::string HeldOnlyByLeftOut(const InputChart &left_out);
    void CompareName(const Chart &before);
    void CompareSex(char before, char after);
    void CompareText(ChartField field, std::string_view before, std::string_view after, bool held);
    void CompareNumbers(const Chart &before, const Chart &after, const FormatHolds &read);
    void CompareAltitude(const ChartReadNotes &before, const ChartReadNotes &after);
    void ReportLostLetters(const InputChart &input);
    void CheckZone(const Chart &chart, uint16_t checks);

    // Logs the finding, with its chart named before the chart's first one
    // when findings are described; `describe` fills its texts only then.
    template <typename Describe>
    void Report(FindingKind kind, ChartField field, int detail, Describe describe);
    // A text of the code page in UTF-8, as findings show it.
    std::string Utf8(std::string_view text) const;

    RunFindings &findings_;
    const WrittenForm &form_;
    const UpperHalf &page_;
    int code_page_;
    // The chart under review and whether the findings name it yet.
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
