#include "run_review.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>

#include "aaf.h"
#include "chart_text.h"
#include "qck.h"

namespace {

// Enough charts a batch that handing it over costs next to nothing; few
// enough that the worker starts early and a batch stays in the caches.
constexpr size_t kChartsPerBatch = 512;
// Batches handed over and not yet reviewed before the run waits: bounds the
// memory when the worker falls behind.
constexpr size_t kMostBatchesHanded = 4;
// How many charts ahead the worker asks for a duplicates lookup's memory:
// enough to cover a cache miss with the work of the charts between.
constexpr size_t kPrefetchDistance = 16;

// The chart's numbers follow its four texts; they travel as bytes.
constexpr size_t kNumbersStart = offsetof(Chart, clock_time);
constexpr size_t kNumbersSize = sizeof(Chart) - kNumbersStart;

enum WrittenKind { kNotWritten = 0, kAafRecord = 1, kQckLine = 2 };

bool NotesSomething(const ChartReadNotes &notes)
{
    return notes.impossible_date || notes.clock_time_past_day || notes.latitude_out_of_range ||
           notes.longitude_out_of_range || notes.has_altitude || !notes.text_losses.empty();
}

}  // namespace

// A chart as handed over: its texts and record in the batch's bytes.
struct RunReview::PackedChart {
    bool end_of_unit;   // no chart: the unit ends here
    size_t texts;       // surname, forename, place, country, notes, input and chart file, one after another
    uint16_t lengths[7];
    bool has_chart_file;
    int32_t record;
    const FormatHolds *holds;
    int32_t read_notes;   // index into the batch's read notes, or -1
    DuplicateKey key;
    int written;
    size_t written_start;
    size_t written_size;
    unsigned char numbers[kNumbersSize];
};

struct RunReview::Batch {
    std::string bytes;
    std::vector<PackedChart> charts;
    std::vector<ChartReadNotes> read_notes;
    bool last = false;

    void Clear()
    {
        bytes.clear();
        charts.clear();
        read_notes.clear();
        last = false;
    }
};

RunReview::RunReview(RunFindings &findings, const WrittenForm &form, int code_page, bool skip_duplicates,
                     ZoneChecking zone_checking)
    : review_(findings, form, code_page, skip_duplicates, zone_checking),
      in_step_(skip_duplicates || zone_checking == ZoneChecking::Fix),
      batch_(std::make_unique<Batch>()), unpacked_(std::make_unique<Chart>())
{
    if (!in_step_)
        worker_ = std::thread(&RunReview::Work, this);
}

RunReview::~RunReview()
{
    Finish();
}

bool RunReview::Admit(const InputChart &input, const ChartSource &source)
{
    if (in_step_)
        return review_.Admit(input, source);
    Pack(input, source);
    return true;
}

void RunReview::CompareWritten(const InputChart &input, const AAF &output)
{
    const char *const record = output.LastAppended();
    const long long left = output.BytesLeftFrom(record);
    if (left < 0)
        return;
    if (in_step_) {
        review_.CompareWrittenAaf(input, record, record + left, output.month_length);
        return;
    }
    if (!month_tables_taken_) {
        std::memcpy(month_length_, output.month_length, sizeof month_length_);
        month_tables_taken_ = true;
    }
    AttachWritten(kAafRecord, record, static_cast<size_t>(left));
}

void RunReview::CompareWritten(const InputChart &input, const QCK &output)
{
    const char *const line = output.LastAppended();
    const long long left = output.BytesLeftFrom(line);
    if (left < 0)
        return;
    if (in_step_) {
        review_.CompareWrittenQck(input, line, static_cast<size_t>(left), output.month_names);
        return;
    }
    if (!month_tables_taken_) {
        std::memcpy(month_names_, output.month_names, sizeof month_names_);
        month_tables_taken_ = true;
    }
    AttachWritten(kQckLine, line, static_cast<size_t>(left));
}

void RunReview::EndUnit()
{
    if (in_step_) {
        review_.EndUnit();
        return;
    }
    PackedChart marker{};
    marker.end_of_unit = true;
    batch_->charts.push_back(marker);
}

void RunReview::Pack(const InputChart &input, const ChartSource &source)
{
    if (batch_->charts.size() >= kChartsPerBatch)
        Hand(false);
    PackedChart &packed = batch_->charts.emplace_back();
    packed.texts = batch_->bytes.size();
    const std::string_view texts[7] = {
        FieldText(input.chart.surname), FieldText(input.chart.forename), FieldText(input.chart.place),
        FieldText(input.chart.country), input.notes, source.input,
        source.chart_file ? std::string_view(*source.chart_file) : std::string_view()};
    for (size_t i = 0; i < 7; ++i) {
        const std::string_view text = texts[i].substr(0, UINT16_MAX);
        packed.lengths[i] = static_cast<uint16_t>(text.size());
        batch_->bytes.append(text);
    }
    packed.has_chart_file = source.chart_file != nullptr;
    packed.record = source.record;
    packed.holds = &input.holds;
    packed.read_notes = -1;
    if (NotesSomething(input.read_notes)) {
        packed.read_notes = static_cast<int32_t>(batch_->read_notes.size());
        batch_->read_notes.push_back(input.read_notes);
    }
    std::memcpy(packed.numbers, reinterpret_cast<const unsigned char *>(&input.chart) + kNumbersStart, kNumbersSize);
    // Made here, while the chart is at hand: it shares the review's work
    // out between the two threads.
    packed.key = DuplicateKeyOf(input.chart);
}

void RunReview::AttachWritten(int kind, const char *record, size_t size)
{
    if (batch_->charts.empty())
        return;
    PackedChart &packed = batch_->charts.back();
    packed.written = kind;
    packed.written_start = batch_->bytes.size();
    packed.written_size = size;
    batch_->bytes.append(record, size);
}

void RunReview::Hand(bool last)
{
    std::unique_lock<std::mutex> lock(mutex_);
    batch_->last = last;
    handed_.push_back(std::move(batch_));
    changed_.notify_all();
    if (last)
        return;
    changed_.wait(lock, [this] { return handed_.size() < kMostBatchesHanded; });
    if (spare_.empty()) {
        batch_ = std::make_unique<Batch>();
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
    worker_.join();
}

void RunReview::Work()
{
    for (;;) {
        std::unique_ptr<Batch> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return !handed_.empty(); });
            batch = std::move(handed_.front());
            handed_.pop_front();
        }
        try {
            ReviewBatch(*batch);
        } catch (const std::bad_alloc &) {
            // Findings are the run's extra: without memory for them the
            // charts of this batch go unreviewed, and the conversion goes on.
        }
        const bool last = batch->last;
        batch->Clear();
        std::lock_guard<std::mutex> lock(mutex_);
        spare_.push_back(std::move(batch));
        changed_.notify_all();
        if (last)
            return;
    }
}

// Each duplicates lookup's memory is asked for a few charts ahead, so that
// it is on its way while the charts before it are reviewed.
void RunReview::ReviewBatch(const Batch &batch)
{
    const std::vector<PackedChart> &charts = batch.charts;
    for (size_t i = 0; i < charts.size(); ++i) {
        if (i + kPrefetchDistance < charts.size())
            review_.PrefetchDuplicate(charts[i + kPrefetchDistance].key);
        Review(batch, charts[i]);
    }
}

// The chart unpacked into the review's own chart, and reviewed as the run
// would have reviewed it in step.
void RunReview::Review(const Batch &batch, const PackedChart &packed)
{
    if (packed.end_of_unit) {
        review_.EndUnit();
        return;
    }
    std::string_view texts[7];
    size_t at = packed.texts;
    for (size_t i = 0; i < 7; ++i) {
        texts[i] = std::string_view(batch.bytes).substr(at, packed.lengths[i]);
        at += packed.lengths[i];
    }
    Chart &chart = *unpacked_;
    const auto put = [](std::string_view text, char *field, size_t size) {
        const size_t length = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(field, text.data(), length);
        field[length] = '\0';
    };
    put(texts[0], chart.surname, sizeof chart.surname);
    put(texts[1], chart.forename, sizeof chart.forename);
    put(texts[2], chart.place, sizeof chart.place);
    put(texts[3], chart.country, sizeof chart.country);
    std::memcpy(reinterpret_cast<unsigned char *>(&chart) + kNumbersStart, packed.numbers, kNumbersSize);
    static const ChartReadNotes kNoNotes;
    const ChartReadNotes &read_notes =
        packed.read_notes >= 0 ? batch.read_notes[static_cast<size_t>(packed.read_notes)] : kNoNotes;
    const InputChart input{chart, texts[4], read_notes, *packed.holds};
    // Kept from chart to chart, so that a path costs no allocation.
    if (input_path_ != texts[5])
        input_path_.assign(texts[5]);
    chart_file_.assign(texts[6]);
    const ChartSource source{input_path_, packed.record, packed.has_chart_file ? &chart_file_ : nullptr};

    review_.Admit(input, source, packed.key);
    const char *const written = batch.bytes.data() + packed.written_start;
    if (packed.written == kAafRecord)
        review_.CompareWrittenAaf(input, written, written + packed.written_size, month_length_);
    else if (packed.written == kQckLine)
        review_.CompareWrittenQck(input, written, packed.written_size, month_names_);
}
