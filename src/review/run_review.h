#pragma once
// The review of a run's charts, on other cores where it can be. Without
// leaving duplicates out or fixing zones, nothing the review finds changes
// what is written: the run hands each chart and its written record over in
// batches and goes on. A database chart is handed over as where its record
// lies in the input store, and its written record as where it lies in the
// output store, and the review reads them there, holding the stores' texts
// (TextStore::HoldText): that keeps the run's own thread free of copying and
// of waiting, as a store loads or empties into a new block while the review
// still reads its old one.
// Batches are reviewed on several threads at once, each into a log of its
// own; the logs then reach the run's findings one batch after another in the
// order they were handed over, and the duplicates are looked for on the way,
// since they depend on every chart before. Leaving duplicates out or fixing
// zones, the run needs the answer before it writes, and the review runs in
// step with it. Either way the findings are the same.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "chart_review.h"
#include "duplicate_review.h"
#include "findings_log.h"

class AAF;
class QCK;
class TextStore;

// The size of the cache lines that the cores hand each other.
constexpr size_t kCacheLineSize = 64;

class RunReview {
public:
    // Throws std::system_error when no thread can be started. `described`:
    // the run will want its findings with their texts (RunFindings::
    // described), which takes more threads.
    RunReview(RunFindings &findings, const WrittenForm &form, int code_page, bool skip_duplicates,
              ZoneChecking zone_checking, bool described);
    ~RunReview();
    RunReview(const RunReview &) = delete;
    RunReview &operator=(const RunReview &) = delete;

    // Checks the chart and looks for an earlier chart of the unit it
    // duplicates. False when it is to be left out; handed over, always true.
    // A database chart is the one its input store has just read at its
    // cursor.
    bool Admit(const AAF &input_store, const ChartSource &source);
    bool Admit(const QCK &input_store, const ChartSource &source);
    // A chart file's chart, which the review copies.
    bool Admit(const InputChart &input, const ChartSource &source);
    // The zone the chart admitted last is to be written with; null when it
    // keeps its own. Fixing zones, the review runs in step.
    const ZoneFix *zone_fix() const;
    // Why zones could not be checked; succeeded when they could or were not
    // asked for.
    const Result &zone_failure() const;
    // Compares the chart admitted last with the record appended last to the
    // output store.
    void CompareWritten(const AAF &output);
    void CompareWritten(const QCK &output);
    // The unit's charts are all admitted and written; the output store may
    // now be saved, and the review goes on reading it meanwhile.
    void EndUnit();
    // An input store is to load another file: the charts read from it are
    // handed over with the text they lie in.
    void EndInput();
    // Waits until every chart handed over is reviewed: the findings are then
    // complete, and no thread touches them any more.
    void Finish();

private:
    enum class PackedFrom : uint8_t;
    struct Batch;
    struct Segment;
    struct WrittenRecord;
    struct InspectedChart;
    struct CopiedChart;
    struct Inspector;

    // A database chart, in step or handed over.
    template <typename Store>
    bool AdmitRecord(const Store &input_store, const ChartSource &source);
    // In step: the chart reviewed at once.
    bool AdmitInStep(const ChartSource &source);
    // Handed over: a new segment of the batch, and a chart added to it.
    Segment &StartSegment(PackedFrom from, const ChartSource &source);
    void AddChart(Segment &segment);
    void AttachWritten(int kind, const TextStore &output, const char *record, size_t size);
    void CopyLastWritten();
    void Hand(bool last);
    // Hands the batch under way over and waits until every batch is
    // committed.
    void AwaitReviewed();
    // Ends the inspectors' threads.
    void Stop();
    // Waits until every batch handed over is committed.
    void AwaitCommitted(std::unique_lock<std::mutex> &lock);
    void Inspect(Inspector &inspector);
    void InspectBatch(Inspector &inspector, Batch &batch);
    void CommitReady();
    void Commit(Batch &batch);
    // In step: the log of the chart under review into the run's findings.
    void TakeStepLog(bool &named);
    // The match's finding into the run's findings, the chart named first
    // where it is not yet.
    void ReportDuplicate(const DuplicateMatch &match, const ChartSource &source, const Chart &chart, bool &named);

    // The members are grouped by the threads that write them, each group
    // on cache lines of its own: a line one core writes chart after chart
    // costs every other core that reads it a miss each time.

    // Set before any chart comes.
    RunFindings &findings_;
    const bool in_step_;
    // One in step, without a thread; else one per thread.
    std::vector<std::unique_ptr<Inspector>> inspectors_;

    // The run's own. In step: the log of the chart under review, whether
    // the run's findings name that chart yet, and the chart.
    FindingsLog step_log_;
    bool step_chart_named_ = false;
    std::optional<InputChart> step_input_;
    // The month tables of the output store, taken with its first record,
    // before the batch that carries it is handed over.
    int32_t month_length_[12] = {};
    char month_names_[12][4] = {};
    bool month_tables_taken_ = false;
    // The batch being filled, and how many were handed over.
    std::unique_ptr<Batch> batch_;
    uint64_t batches_handed_ = 0;
    // How many charts the batch being filled takes: few at first, so that
    // the review of a small input runs beside its conversion.
    uint32_t batch_limit_;

    // Under the mutex.
    alignas(kCacheLineSize) std::mutex mutex_;
    std::condition_variable work_handed_;   // to the inspectors
    std::condition_variable committed_;     // to the run
    std::deque<std::unique_ptr<Batch>> waiting_;
    std::map<uint64_t, std::unique_ptr<Batch>> inspected_;
    std::vector<std::unique_ptr<Batch>> spare_;
    uint64_t batches_committed_ = 0;
    bool committing_ = false;
    bool stopping_ = false;
    bool finished_ = false;

    // The committer's own (in step, the run's): the duplicates, the chart
    // file it names a duplicate's source by, and the chart whose name it
    // shows, read again.
    alignas(kCacheLineSize) DuplicateReview duplicates_;
    std::string commit_chart_file_;
    std::unique_ptr<WrittenChart> commit_chart_;
};
