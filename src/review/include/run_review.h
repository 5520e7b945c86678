#pragma once
// The review of a run's charts, in step with the conversion on the run's
// own thread: each chart is checked before it is written, looked for among
// the charts of its output written before, and compared with the record
// written for it. The review reads only what the run hands it for the chart
// under way, and the output store's records of the unit under way.

#include <cstdint>
#include <optional>
#include <string>

#include "chart_review.h"
#include "duplicate_review.h"
#include "run_findings.h"

class AAF;
class QCK;

class RunReview {
public:
    RunReview(RunFindings &findings, const WrittenForm &form, int code_page, bool skip_duplicates,
              ZoneChecking zone_checking);

    // Checks the chart about to be written into `output` and looks for an
    // earlier chart of the unit it duplicates, as it will be written (with
    // the zone of its place, where that is fixed). False when it is to be
    // left out. A database chart is the one its input store has just read.
    bool Admit(const AAF &input_store, const ChartSource &source, const AAF &output);
    bool Admit(const AAF &input_store, const ChartSource &source, const QCK &output);
    bool Admit(const QCK &input_store, const ChartSource &source, const AAF &output);
    bool Admit(const QCK &input_store, const ChartSource &source, const QCK &output);
    // A chart file's chart; `input` must hold until the chart is compared.
    bool Admit(const InputChart &input, const ChartSource &source, const AAF &output);
    bool Admit(const InputChart &input, const ChartSource &source, const QCK &output);
    // The zone the chart admitted last is to be written with; null when it
    // keeps its own.
    const ZoneFix *zone_fix() const { return review_.zone_fix(); }
    // Why zones could not be checked; succeeded when they could or were not
    // asked for.
    const Result &zone_failure() const { return review_.zone_failure(); }
    // Compares the chart admitted last with the record appended last to the
    // output store.
    void CompareWritten(const AAF &output);
    void CompareWritten(const QCK &output);
    // Duplicates are looked for within one output.
    void EndUnit();

private:
    template <typename Output>
    bool AdmitChart(const ChartSource &source, const Output &output);
    // What a left-out chart holds that the chart it duplicates, written at
    // `written_at` in `output`, does not.
    std::string LeftOutTexts(const AAF &output, int64_t written_at);
    std::string LeftOutTexts(const QCK &output, int64_t written_at);
    void ReportDuplicate(const DuplicateMatch &match, const ChartSource &source, const std::string &left_out_texts);

    RunFindings &findings_;
    ChartReview review_;
    DuplicateReview duplicates_;
    // The chart under review, from its Admit to its CompareWritten.
    std::optional<InputChart> input_;
};
