#pragma once
// The review of a run's charts, on a second core where it can be. Without
// leaving duplicates out or fixing zones, nothing the review finds changes
// what is written: the run hands each chart and its written record over in
// batches and goes on, and a worker thread reviews them in the same order.
// Leaving duplicates out or fixing zones, the run needs the answer before it
// writes, and the review runs in step with it. Either way the findings are
// the same.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chart_review.h"

class AAF;
class QCK;

class RunReview {
public:
    // Throws std::system_error when no thread can be started.
    RunReview(RunFindings &findings, const WrittenForm &form, int code_page, bool skip_duplicates,
              ZoneChecking zone_checking);
    ~RunReview();
    RunReview(const RunReview &) = delete;
    RunReview &operator=(const RunReview &) = delete;

    // As ChartReview's; in a worker's run always true.
    bool Admit(const InputChart &input, const ChartSource &source);
    // As ChartReview's: fixing zones, the review runs in step.
    const ZoneFix *zone_fix() const { return in_step_ ? review_.zone_fix() : nullptr; }
    const Result &zone_failure() const { return review_.zone_failure(); }
    // Compares the chart admitted last with the record appended last to the
    // output store.
    void CompareWritten(const InputChart &input, const AAF &output);
    void CompareWritten(const InputChart &input, const QCK &output);
    void EndUnit();
    // Waits until every chart handed over is reviewed: the findings are then
    // complete, and no thread touches them any more.
    void Finish();

private:
    struct Batch;
    struct PackedChart;

    void Pack(const InputChart &input, const ChartSource &source);
    void AttachWritten(int kind, const char *record, size_t size);
    void Hand(bool last);
    void Work();
    void ReviewBatch(const Batch &batch);
    void Review(const Batch &batch, const PackedChart &packed);

    ChartReview review_;
    bool in_step_;
    // The month tables of the output store, taken with its first record.
    int32_t month_length_[12] = {};
    char month_names_[12][4] = {};
    bool month_tables_taken_ = false;
    std::unique_ptr<Batch> batch_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Batch>> handed_;
    std::vector<std::unique_ptr<Batch>> spare_;
    bool finished_ = false;
    // The worker's own: the chart it unpacks into and the paths it names.
    std::unique_ptr<Chart> unpacked_;
    std::string input_path_;
    std::string chart_file_;
    std::thread worker_;
};
