#include "run_review.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string_view>
#include <thread>
#include <type_traits>

#include "aaf.h"
#include "chart_text.h"
#include "qck.h"

namespace {

// Enough charts a batch that the run seldom hands one over: each hand-over
// wakes a thread, and the batch's memory later comes back to the run's core
// from the inspectors' (measured on 1,000,000 charts, AAF to QCK, median of
// 15: 0.48 s with 1,024 charts a batch, 0.44 s with 4,096, 0.42 s with 8,192).
constexpr size_t kChartsPerBatch = 8192;
// The run's first batch is smaller, and each after it twice as large, up to
// kChartsPerBatch: a database of a few thousand charts would otherwise be
// handed over whole at its end, and be reviewed only then (8,000 charts, AAF
// to AAF, median of 41: 10.0 ms with batches of 8,192 from the first, 8.7 ms
// from 1,024; 6.3 ms without the review).
constexpr uint32_t kFirstBatchCharts = 1024;
// How many charts ahead the committer asks for a duplicates lookup's memory:
// enough to cover a cache miss with the work of the charts between.
constexpr size_t kPrefetchDistance = 16;
// The run and the page prefetcher keep two cores busy; the inspectors take
// what is left, two at least: on a machine of two cores a single one falls
// behind and the run waits for it (1,000,000 charts on two CPUs, median of
// 7: AAF to QCK 0.46 s with one, 0.41 s with two, 0.42 s with three; QCK to
// AAF 0.36 s, 0.32 s and 0.32 s). Three keep up with the run where the written
// record is the target's own (AAF, QCK); more only slow the run's thread.
// A target whose record the review composes again from the exchange record
// (CSV, NUM, Morinus) costs them more, and five pay there (measured on
// 1,000,000 charts, QCK to CSV, median of 9: 0.42 s with three, 0.39 s with
// four, 0.38 s with five; QCK to AAF 0.25 s, 0.26 s and 0.26 s).
constexpr unsigned kMostInspectors = 3;
constexpr unsigned kMostComposingInspectors = 5;
// Findings described with their texts, for a report or the windows' details,
// cost the inspectors several times as much to make, so more of them pay
// (1,000,000 charts, AAF to QCK with --report, 2.36 million findings,
// median of 7: 1.03 s with three, 0.82 s with four, 0.70 s with six; AAF to
// NUM with --report, 6 million findings: 0.72 s with six, 0.59 s with nine,
// 0.51 s with twelve).
constexpr unsigned kMostDescribingInspectors = 12;

unsigned InspectorCount(const WrittenForm &form, bool described)
{
    const unsigned most = described             ? kMostDescribingInspectors
                          : form.from_exchange ? kMostComposingInspectors
                                               : kMostInspectors;
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 2 ? cores - 2 : 2u, 2u, most);
}

// A copied chart's numbers follow its four texts; they travel as bytes.
constexpr size_t kNumbersStart = offsetof(Chart, clock_time);
constexpr size_t kNumbersSize = sizeof(Chart) - kNumbersStart;

enum WrittenKind : uint8_t { kNotWritten = 0, kAafRecord = 1, kQckLine = 2 };

// The texts a copied chart travels with, in this order.
enum CopiedText { kSurname, kForename, kPlace, kCountry, kNotes, kChartFile, kCopiedTextCount };

bool NotesSomething(const ChartReadNotes &notes)
{
    return notes.impossible_date || notes.clock_time_past_day || notes.latitude_out_of_range ||
           notes.longitude_out_of_range || notes.has_altitude || !notes.text_losses.empty();
}

// The chart of an input store as the review sees it; only AAF has notes.
InputChart InputOf(const AAF &store)
{
    return {store, FieldText(store.notes), store.read_notes, kAafHolds};
}

InputChart InputOf(const QCK &store)
{
    return {store, {}, store.read_notes, kQckHolds};
}

}  // namespace

// Where the review reads charts again from.
enum class RunReview::PackedFrom : uint8_t { AafRecord, QckLine, Copy, UnitEnd };

// Charts handed over together: records one after another of one input
// store, which the inspector walks from the first as the run walked them;
// a chart file's chart, copied; or the end of a unit, without a chart. The
// run writes next to nothing for each chart of a database: the memory it
// writes for the review comes back to its core from the inspectors' when
// the batch is used again, a cache line at a time.
struct RunReview::Segment {
    PackedFrom from;
    // A record without a date takes the calendar of the chart read before,
    // so the calendar the first record was read with travels along.
    uint8_t gregorian;
    uint32_t input;   // index into the batch's inputs
    int32_t first_record;   // the first chart's record number; one more for each after it
    uint32_t first_chart;   // the first chart's index in the batch
    uint32_t count;
    const char *first_at;   // a database's first record in the text of the batch's reader
    int32_t copy;           // a copy's index into the batch's copies
};

// Where a chart's written record lies: in the batch's written text, or in
// its bytes where the output store's text may move or the record is the
// unit's last (`copied`). Size 0: not written.
struct RunReview::WrittenRecord {
    uint32_t start;
    uint32_t size : 31;
    uint32_t copied : 1;
};

// Records are far shorter; the size must fit its 31 bits.
constexpr size_t kLongestWrittenRecord = size_t{1} << 30;

// What the inspector found of a chart: where its record lies, its
// duplicates key, and where its findings lie in the batch's log, those found
// before it was written ending at `admitted`.
struct RunReview::InspectedChart {
    const char *record_at;
    DuplicateKey key;
    size_t log_start;
    size_t log_admitted;
    size_t log_end;
    size_t lines_admitted;   // the log's line mark at `admitted`
};

// A chart file's chart: its texts in the batch's bytes, and its numbers.
struct RunReview::CopiedChart {
    size_t texts;   // where its texts start, one after another
    uint32_t lengths[kCopiedTextCount];
    const FormatHolds *holds;
    int32_t read_notes;   // index into the batch's read notes, or -1
    unsigned char numbers[kNumbersSize];
};

struct RunReview::Batch {
    explicit Batch(const RunFindings &findings) : log(findings) {}

    uint64_t sequence = 0;
    std::string bytes;
    std::vector<Segment> segments;
    uint32_t chart_count = 0;
    std::vector<WrittenRecord> written;       // one for each chart
    std::vector<InspectedChart> inspected;   // one for each chart, filled by the inspector
    std::vector<CopiedChart> copies;
    std::vector<ChartReadNotes> read_notes;
    // The entries of the list its charts come from, each once in a row.
    std::vector<std::string> inputs;
    const std::string *last_input = nullptr;
    // The readers of the input stores its records lie in, taken with the
    // first record of each: a batch is handed over before a store loads
    // another file, so they hold the text of all of its records. Reading
    // through them, the inspectors touch none of the stores' own members,
    // which the run writes with every chart.
    std::optional<AafRecordReader> aaf_reader;
    std::optional<QckRecordReader> qck_reader;
    // The output store's text its written records lie in, taken and held
    // with the first of them, when that text stays put: appends only add to
    // it, and the store is emptied into a new block while it is held. Null
    // while the records are copied into `bytes`.
    const char *written_text = nullptr;
    std::shared_ptr<const void> written_hold;
    bool written_copied = false;
    WrittenKind written_kind = kNotWritten;   // of all its written records
    FindingsLog log;
    // Without memory for the findings, its charts go unreviewed.
    bool reviewed = false;

    std::string_view Text(const CopiedChart &copy, CopiedText text) const
    {
        size_t at = copy.texts;
        for (int i = 0; i < text; ++i)
            at += copy.lengths[i];
        return std::string_view(bytes).substr(at, copy.lengths[text]);
    }

    // Whether the target's reader reads a record written in the segment's
    // format back as the segment's reader reads its records.
    bool ReadsAsWritten(const Segment &segment, const int32_t (&month_length)[12],
                        const char (&month_names)[12][4]) const
    {
        if (segment.from == PackedFrom::AafRecord)
            return written_kind == kAafRecord && aaf_reader->ReadsAs(month_length);
        return segment.from == PackedFrom::QckLine && written_kind == kQckLine && qck_reader->ReadsAs(month_names);
    }

    std::string_view RecordBytes(const Segment &segment, const char *record, const char *next) const
    {
        return segment.from == PackedFrom::AafRecord ? aaf_reader->Bytes(record, next)
                                                     : qck_reader->Bytes(record, next);
    }

    std::string_view ChartFile(const Segment &segment) const
    {
        return segment.from != PackedFrom::Copy ? std::string_view()
                                                : Text(copies[static_cast<size_t>(segment.copy)], kChartFile);
    }

    // The record after `record` in the segment's store.
    const char *NextRecord(const Segment &segment, const char *record) const
    {
        return segment.from == PackedFrom::AafRecord ? aaf_reader->Next(record) : qck_reader->Next(record);
    }

    const char *WrittenBytes(const WrittenRecord &record) const
    {
        return (written_copied || record.copied ? bytes.data() : written_text) + record.start;
    }

    // A chart of the segment, whose record (for a database) lies at
    // `record_at`, read again into `into` as the run read it; the calendar
    // is the one `into` holds. `record`: the record's bytes, where they
    // count (InputChart::record).
    InputChart Unpack(const Segment &segment, const char *record_at, WrittenChart &into,
                      std::string_view record = {}) const
    {
        if (segment.from == PackedFrom::AafRecord) {
            aaf_reader->Read(record_at, into.chart, into.notes, into.read_notes);
            return {into.chart, FieldText(into.notes), into.read_notes, kAafHolds, record};
        }
        if (segment.from == PackedFrom::QckLine) {
            qck_reader->Read(record_at, into.chart, into.read_notes);
            return {into.chart, {}, into.read_notes, kQckHolds, record};
        }
        const CopiedChart &copy = copies[static_cast<size_t>(segment.copy)];
        const auto put = [&](CopiedText text, char *field, size_t size) {
            const std::string_view value = Text(copy, text);
            const size_t length = std::min(value.size(), size - 1);
            std::memcpy(field, value.data(), length);
            field[length] = '\0';
        };
        Chart &chart = into.chart;
        put(kSurname, chart.surname, sizeof chart.surname);
        put(kForename, chart.forename, sizeof chart.forename);
        put(kPlace, chart.place, sizeof chart.place);
        put(kCountry, chart.country, sizeof chart.country);
        std::memcpy(reinterpret_cast<unsigned char *>(&chart) + kNumbersStart, copy.numbers, kNumbersSize);
        static const ChartReadNotes kNoNotes;
        const ChartReadNotes &notes =
            copy.read_notes >= 0 ? read_notes[static_cast<size_t>(copy.read_notes)] : kNoNotes;
        return {chart, Text(copy, kNotes), notes, *copy.holds};
    }

    void Clear()
    {
        bytes.clear();
        segments.clear();
        chart_count = 0;
        written.clear();
        inspected.clear();
        copies.clear();
        read_notes.clear();
        inputs.clear();
        last_input = nullptr;
        aaf_reader.reset();
        qck_reader.reset();
        written_text = nullptr;
        written_hold.reset();
        written_copied = false;
        written_kind = kNotWritten;
        log.Clear();
        reviewed = false;
    }
};

// A thread's review, and the chart and chart file it reads a chart handed over
// into; on cache lines of its own, as each thread writes it chart after chart.
struct alignas(kCacheLineSize) RunReview::Inspector {
    Inspector(const WrittenForm &form, int code_page, ZoneChecking zone_checking)
        : review(form, code_page, zone_checking), chart(std::make_unique<WrittenChart>())
    {
    }

    ChartReview review;
    std::unique_ptr<WrittenChart> chart;
    std::string chart_file;
    std::thread thread;
};

RunReview::RunReview(RunFindings &findings, const WrittenForm &form, int code_page, bool skip_duplicates,
                     ZoneChecking zone_checking, bool described)
    : findings_(findings), in_step_(skip_duplicates || zone_checking == ZoneChecking::Fix),
      step_log_(findings), batch_(std::make_unique<Batch>(findings)), batch_limit_(kFirstBatchCharts),
      duplicates_(skip_duplicates), commit_chart_(std::make_unique<WrittenChart>())
{
    findings_.SetTargetName(form.name);
    const unsigned count = in_step_ ? 1 : InspectorCount(form, described);
    for (unsigned i = 0; i < count; ++i)
        inspectors_.push_back(std::make_unique<Inspector>(form, code_page, zone_checking));
    if (in_step_) {
        inspectors_.front()->review.LogInto(step_log_);
        return;
    }
    try {
        for (auto &inspector : inspectors_)
            inspector->thread = std::thread(&RunReview::Inspect, this, std::ref(*inspector));
    } catch (...) {
        Stop();
        throw;
    }
}

RunReview::~RunReview()
{
    Finish();
}

const ZoneFix *RunReview::zone_fix() const
{
    return in_step_ ? inspectors_.front()->review.zone_fix() : nullptr;
}

const Result &RunReview::zone_failure() const
{
    return inspectors_.front()->review.zone_failure();
}

bool RunReview::Admit(const AAF &input_store, const ChartSource &source)
{
    return AdmitRecord(input_store, source);
}

bool RunReview::Admit(const QCK &input_store, const ChartSource &source)
{
    return AdmitRecord(input_store, source);
}

bool RunReview::Admit(const InputChart &input, const ChartSource &source)
{
    if (in_step_) {
        step_input_.emplace(input);
        return AdmitInStep(source);
    }
    Segment &segment = StartSegment(PackedFrom::Copy, source);
    segment.copy = static_cast<int32_t>(batch_->copies.size());
    AddChart(segment);
    CopiedChart &copy = batch_->copies.emplace_back();
    copy.texts = batch_->bytes.size();
    const std::string_view texts[kCopiedTextCount] = {
        FieldText(input.chart.surname), FieldText(input.chart.forename), FieldText(input.chart.place),
        FieldText(input.chart.country), input.notes,
        source.chart_file ? std::string_view(*source.chart_file) : std::string_view()};
    for (size_t i = 0; i < kCopiedTextCount; ++i) {
        copy.lengths[i] = static_cast<uint32_t>(texts[i].size());
        batch_->bytes.append(texts[i]);
    }
    copy.holds = &input.holds;
    copy.read_notes = -1;
    if (NotesSomething(input.read_notes)) {
        copy.read_notes = static_cast<int32_t>(batch_->read_notes.size());
        batch_->read_notes.push_back(input.read_notes);
    }
    std::memcpy(copy.numbers, reinterpret_cast<const unsigned char *>(&input.chart) + kNumbersStart, kNumbersSize);
    return true;
}

bool RunReview::AdmitInStep(const ChartSource &source)
{
    const InputChart &input = *step_input_;
    inspectors_.front()->review.Admit(input, source);
    bool named = false;
    TakeStepLog(named);
    const DuplicateMatch match = duplicates_.Find(DuplicateKeyOf(input.chart), source);
    ReportDuplicate(match, source, input.chart, named);
    step_chart_named_ = named;
    return !duplicates_.LeftOut(match);
}

void RunReview::TakeStepLog(bool &named)
{
    step_log_.MoveInto(findings_, 0, step_log_.mark(), named);
    step_log_.Clear();
}

void RunReview::ReportDuplicate(const DuplicateMatch &match, const ChartSource &source, const Chart &chart,
                                bool &named)
{
    if (match.kind == DuplicateKind::None)
        return;
    const UpperHalf &page = inspectors_.front()->review.page();
    const bool described = findings_.described();
    // A run that only streams its report holds no chart of the logs'
    // findings, whose lines were composed with it: the duplicate's line
    // needs it all the same.
    if (described && (!named || !findings_.details_kept())) {
        findings_.AddChart(FoundChartOf(source, chart, page));
        named = true;
    }
    findings_.Add(duplicates_.FindingOf(match, described, described ? ShownName(chart, page) : std::string()));
}

void RunReview::CompareWritten(const AAF &output)
{
    const char *const record = output.LastAppended();
    const long long left = output.BytesLeftFrom(record);
    if (left < 0)
        return;
    if (in_step_) {
        inspectors_.front()->review.CompareWrittenAaf(*step_input_, record, record + left, output.month_length);
        TakeStepLog(step_chart_named_);
        return;
    }
    if (!month_tables_taken_) {
        std::memcpy(month_length_, output.month_length, sizeof month_length_);
        month_tables_taken_ = true;
    }
    AttachWritten(kAafRecord, output, record, static_cast<size_t>(left));
}

void RunReview::CompareWritten(const QCK &output)
{
    const char *const line = output.LastAppended();
    const long long left = output.BytesLeftFrom(line);
    if (left < 0)
        return;
    if (in_step_) {
        inspectors_.front()->review.CompareWrittenQck(*step_input_, line, static_cast<size_t>(left),
                                                      output.month_names);
        TakeStepLog(step_chart_named_);
        return;
    }
    if (!month_tables_taken_) {
        std::memcpy(month_names_, output.month_names, sizeof month_names_);
        month_tables_taken_ = true;
    }
    AttachWritten(kQckLine, output, line, static_cast<size_t>(left));
}

void RunReview::EndUnit()
{
    if (in_step_) {
        duplicates_.EndUnit();
        return;
    }
    CopyLastWritten();
    Segment marker{};
    marker.from = PackedFrom::UnitEnd;
    marker.first_chart = batch_->chart_count;
    batch_->segments.push_back(marker);
    // Handed over now, the unit's last charts are reviewed while its output
    // is written.
    Hand(false);
}

// The AAF and QCK writers cut the closing empty line of the unit's last
// record from the output store's text as they save it, held or not. That
// record is the last written of the batch under way, unless the batch holds
// none, and the review reads a copy of it, so that it goes on while the
// output is written; where it lies in a batch handed over, the review is let
// finish first.
void RunReview::CopyLastWritten()
{
    Batch &batch = *batch_;
    for (auto record = batch.written.rbegin(); record != batch.written.rend(); ++record) {
        if (record->size == 0)
            continue;
        if (batch.written_copied || record->copied)
            return;
        const size_t start = batch.bytes.size();
        if (start > UINT32_MAX - record->size)
            break;
        batch.bytes.append(batch.written_text + record->start, record->size);
        record->start = static_cast<uint32_t>(start);
        record->copied = 1;
        return;
    }
    AwaitReviewed();
}

// A full batch is handed over before a chart is added, so that a chart's
// segment and the readers it needs go with the batch that holds it.
RunReview::Segment &RunReview::StartSegment(PackedFrom from, const ChartSource &source)
{
    if (batch_->chart_count >= batch_limit_)
        Hand(false);
    Batch &batch = *batch_;
    // The list's entries live as long as the run: one seen last is the
    // same text again.
    if (batch.last_input != &source.input) {
        if (batch.inputs.empty() || batch.inputs.back() != source.input)
            batch.inputs.push_back(source.input);
        batch.last_input = &source.input;
    }
    Segment &segment = batch.segments.emplace_back();
    segment.from = from;
    segment.gregorian = 0;
    segment.input = static_cast<uint32_t>(batch.inputs.size() - 1);
    segment.first_record = source.record;
    segment.first_chart = batch.chart_count;
    segment.count = 0;
    segment.first_at = nullptr;
    segment.copy = -1;
    return segment;
}

void RunReview::AddChart(Segment &segment)
{
    ++segment.count;
    ++batch_->chart_count;
    batch_->written.push_back({0, 0, 0});
}

// Handed over, a record continues the batch's last segment when it comes
// from the same store and input with the next record number: the run reads
// a database's records one after another.
template <typename Store>
bool RunReview::AdmitRecord(const Store &input_store, const ChartSource &source)
{
    if (in_step_) {
        step_input_.emplace(InputOf(input_store));
        return AdmitInStep(source);
    }
    constexpr bool kAaf = std::is_same_v<Store, AAF>;
    constexpr PackedFrom from = kAaf ? PackedFrom::AafRecord : PackedFrom::QckLine;
    Batch *batch = batch_.get();
    Segment *segment = batch->segments.empty() ? nullptr : &batch->segments.back();
    const bool continues = segment && batch->chart_count < batch_limit_ && segment->from == from &&
                           batch->last_input == &source.input &&
                           segment->first_record + static_cast<int32_t>(segment->count) == source.record;
    if (!continues) {
        segment = &StartSegment(from, source);
        batch = batch_.get();
        segment->first_at = input_store.cursor();
        segment->gregorian = input_store.gregorian;
        if constexpr (kAaf) {
            if (!batch->aaf_reader)
                batch->aaf_reader = input_store.RecordReader();
        } else {
            if (!batch->qck_reader)
                batch->qck_reader = input_store.RecordReader();
        }
    }
    AddChart(*segment);
    return true;
}

void RunReview::AttachWritten(int kind, const TextStore &output, const char *record, size_t size)
{
    Batch &batch = *batch_;
    if (batch.chart_count == 0 || size > kLongestWrittenRecord)
        return;
    if (!batch.written_text && !batch.written_copied) {
        batch.written_kind = static_cast<WrittenKind>(kind);
        if (output.text_stays_put()) {
            batch.written_text = output.text();
            batch.written_hold = output.HoldText();
        } else
            batch.written_copied = true;
    }
    const char *const base = batch.written_copied ? batch.bytes.data() : batch.written_text;
    const size_t start = batch.written_copied ? batch.bytes.size() : static_cast<size_t>(record - base);
    if (start > UINT32_MAX - size)
        return;
    batch.written.back() = {static_cast<uint32_t>(start), static_cast<uint32_t>(size), 0};
    if (batch.written_copied)
        batch.bytes.append(record, size);
}

// Hands the batch over and, unless it is the last, takes a fresh one; waits
// while as many batches are under review as the inspectors can take at a
// time, the same again waiting and a few more, which bounds the memory when
// they fall behind but lets them catch up on a slow stretch of their own
// without stopping the run (1,000,000 charts, AAF to QCK, lower quartile
// of 11: 0.41 s with two more, 0.39 s with six).
void RunReview::Hand(bool last)
{
    std::unique_lock<std::mutex> lock(mutex_);
    batch_->sequence = batches_handed_++;
    waiting_.push_back(std::move(batch_));
    work_handed_.notify_one();
    if (last)
        return;
    const uint64_t most_under_review = 2 * inspectors_.size() + 6;
    committed_.wait(lock, [&] { return batches_handed_ - batches_committed_ < most_under_review; });
    batch_limit_ = std::min(batch_limit_ * 2, static_cast<uint32_t>(kChartsPerBatch));
    if (spare_.empty()) {
        batch_ = std::make_unique<Batch>(findings_);
    } else {
        batch_ = std::move(spare_.back());
        spare_.pop_back();
    }
}

void RunReview::Finish()
{
    if (in_step_ || finished_)
        return;
    finished_ = true;
    Hand(true);
    {
        std::unique_lock<std::mutex> lock(mutex_);
        AwaitCommitted(lock);
    }
    Stop();
}

void RunReview::EndInput()
{
    if (!in_step_ && !finished_ && !batch_->segments.empty())
        Hand(false);
}

void RunReview::AwaitReviewed()
{
    if (!batch_->segments.empty())
        Hand(false);
    std::unique_lock<std::mutex> lock(mutex_);
    AwaitCommitted(lock);
}

void RunReview::AwaitCommitted(std::unique_lock<std::mutex> &lock)
{
    committed_.wait(lock, [this] { return batches_committed_ == batches_handed_; });
}

void RunReview::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        work_handed_.notify_all();
    }
    for (auto &inspector : inspectors_)
        if (inspector->thread.joinable())
            inspector->thread.join();
}

void RunReview::Inspect(Inspector &inspector)
{
    for (;;) {
        std::unique_ptr<Batch> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            work_handed_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
            if (waiting_.empty())
                return;
            batch = std::move(waiting_.front());
            waiting_.pop_front();
        }
        try {
            InspectBatch(inspector, *batch);
            batch->reviewed = true;
        } catch (const std::bad_alloc &) {
            // Findings are the run's extra: without memory for them the
            // charts of this batch go unreviewed, and the conversion goes on.
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const uint64_t sequence = batch->sequence;
            inspected_.emplace(sequence, std::move(batch));
        }
        CommitReady();
    }
}

// Each chart read again into the inspector's own chart, a segment's records
// one after another as the run read them, and reviewed as the run would have
// reviewed it in step, into the batch's log.
void RunReview::InspectBatch(Inspector &inspector, Batch &batch)
{
    ChartReview &review = inspector.review;
    review.LogInto(batch.log);
    batch.inspected.resize(batch.chart_count);
    WrittenChart &into = *inspector.chart;
    for (const Segment &segment : batch.segments) {
        if (segment.from == PackedFrom::UnitEnd)
            continue;
        const bool chart_file = segment.from == PackedFrom::Copy;
        // Kept from chart to chart, so that a path costs no allocation.
        if (chart_file)
            inspector.chart_file.assign(batch.ChartFile(segment));
        into.chart.gregorian = segment.gregorian;
        const bool reads_as_written = !chart_file && batch.ReadsAsWritten(segment, month_length_, month_names_);
        const char *record_at = segment.first_at;
        const char *next_at = nullptr;
        for (uint32_t i = 0; i < segment.count; ++i) {
            if (i > 0 && !(record_at = next_at))
                break;
            if (!chart_file)
                next_at = batch.NextRecord(segment, record_at);
            const size_t chart = segment.first_chart + i;
            InspectedChart &inspected = batch.inspected[chart];
            inspected.record_at = record_at;
            const InputChart input = batch.Unpack(
                segment, record_at, into,
                reads_as_written ? batch.RecordBytes(segment, record_at, next_at) : std::string_view());
            const ChartSource source{batch.inputs[segment.input], segment.first_record + static_cast<int32_t>(i),
                                     chart_file ? &inspector.chart_file : nullptr};

            inspected.key = DuplicateKeyOf(input.chart);
            inspected.log_start = batch.log.mark();
            review.Admit(input, source);
            inspected.log_admitted = batch.log.mark();
            inspected.lines_admitted = batch.log.line_mark();
            const WrittenRecord &written = batch.written[chart];
            const char *const bytes = batch.WrittenBytes(written);
            if (written.size > 0 && batch.written_kind == kAafRecord)
                review.CompareWrittenAaf(input, bytes, bytes + written.size, month_length_);
            else if (written.size > 0 && batch.written_kind == kQckLine)
                review.CompareWrittenQck(input, bytes, written.size, month_names_);
            inspected.log_end = batch.log.mark();
        }
    }
}

// One thread at a time commits the batches inspected, in the order they were
// handed over; a batch inspected while another thread commits is left to it.
void RunReview::CommitReady()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (committing_)
        return;
    committing_ = true;
    for (auto next = inspected_.find(batches_committed_); next != inspected_.end();
         next = inspected_.find(batches_committed_)) {
        std::unique_ptr<Batch> batch = std::move(next->second);
        inspected_.erase(next);
        lock.unlock();
        try {
            Commit(*batch);
        } catch (const std::bad_alloc &) {
            // As in inspecting: the findings of the batch are lost, no more.
        }
        batch->Clear();
        lock.lock();
        spare_.push_back(std::move(batch));
        ++batches_committed_;
        committed_.notify_all();
    }
    committing_ = false;
}

// The batch's findings into the run's, chart by chart, each chart's
// duplicate between the findings from before it was written and those after;
// where the log's lines go apart, its lines in stretches between the
// duplicates' and its counts at the end. Each duplicates lookup's memory is
// asked for a few charts ahead, so that it is on its way while the charts
// before it are committed.
void RunReview::Commit(Batch &batch)
{
    FindingsLog &log = batch.log;
    const bool lines_apart = batch.reviewed && log.TakesLinesApart();
    size_t lines_handed = 0;
    for (const Segment &segment : batch.segments) {
        if (segment.from == PackedFrom::UnitEnd) {
            duplicates_.EndUnit();
            continue;
        }
        if (!batch.reviewed)
            continue;
        const bool chart_file = segment.from == PackedFrom::Copy;
        if (chart_file)
            commit_chart_file_.assign(batch.ChartFile(segment));
        for (uint32_t i = 0; i < segment.count; ++i) {
            const size_t chart = segment.first_chart + i;
            const InspectedChart &inspected = batch.inspected[chart];
            if (chart + kPrefetchDistance < batch.chart_count)
                duplicates_.Prefetch(batch.inspected[chart + kPrefetchDistance].key);
            bool named = false;
            if (!lines_apart)
                log.MoveInto(findings_, inspected.log_start, inspected.log_admitted, named);

            const ChartSource source{batch.inputs[segment.input], segment.first_record + static_cast<int32_t>(i),
                                     chart_file ? &commit_chart_file_ : nullptr};
            const DuplicateMatch match = duplicates_.Find(inspected.key, source);
            if (match.kind != DuplicateKind::None) {
                if (lines_apart) {
                    log.HandLines(findings_, lines_handed, inspected.lines_admitted);
                    lines_handed = inspected.lines_admitted;
                    log.HandKindsFoundBefore(findings_, inspected.log_admitted);
                }
                ReportDuplicate(match, source, batch.Unpack(segment, inspected.record_at, *commit_chart_).chart,
                                named);
            }
            if (!lines_apart)
                log.MoveInto(findings_, inspected.log_admitted, inspected.log_end, named);
        }
    }
    if (lines_apart) {
        log.HandLines(findings_, lines_handed, log.line_mark());
        log.HandCounts(findings_);
    }
}
