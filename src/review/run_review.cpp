/*
 * Takes the charts of a run one at a time through their checks, the search for earlier duplicates
 * and the comparison with what was written. An Admit keeps the input chart in the shared parts,
 * has it reviewed, and then looks for a duplicate under the key of the chart as it will be
 * written; its answer says whether to write the chart. CompareWritten then reads that same kept
 * input, so it must follow the Admit of its chart. It also notes where the record lies in the
 * output, which lets a later duplicate that is left out be compared with it.
 */
#include "review.h"

#include <optional>

#include "aaf.h"
#include "chart_review.h"
#include "chart.h"
#include "duplicate_review.h"
#include "qck.h"

namespace {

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

struct RunReview::Parts {
    ChartReview review;
    // Is not given the findings: its matches reach them through ReportDuplicate.
    DuplicateReview duplicates;
    // The chart under review, from its Admit to its CompareWritten.
    std::optional<InputChart> input;
};

RunReview::RunReview(RunFindings &findings, const WrittenForm &form, int code_page, bool skip_duplicates,
                     ZoneChecking zone_checking)
    : findings_(findings),
      parts_(new Parts{ChartReview(findings, form, code_page, zone_checking), DuplicateReview(skip_duplicates), {}})
{
    findings_.SetTargetName(form.name);
}

// Defaulted here, where Parts is a complete type and can be destroyed.
RunReview::~RunReview() = default;

const ZoneFix *RunReview::zone_fix() const
{
    return parts_->review.zone_fix();
}

const Result &RunReview::zone_failure() const
{
    return parts_->review.zone_failure();
}

// A record written in its input's format and read back as it was read needs
// no comparing where it is byte for byte the record it was read from.
bool RunReview::Admit(const AAF &input_store, const ChartSource &source, const AAF &output)
{
    parts_->input.emplace(InputOf(input_store));
    // Set after the emplace, which replaces the whole input, so no record bytes of the chart
    // before can linger.
    parts_->input->record = input_store.RecordBytesReadAs(output.month_length);
    return AdmitChart(source, output);
}

bool RunReview::Admit(const AAF &input_store, const ChartSource &source, const QCK &output)
{
    // Input and output formats differ, so no record bytes are set and the byte for byte shortcut
    // does not apply.
    parts_->input.emplace(InputOf(input_store));
    return AdmitChart(source, output);
}

bool RunReview::Admit(const QCK &input_store, const ChartSource &source, const AAF &output)
{
    parts_->input.emplace(InputOf(input_store));
    return AdmitChart(source, output);
}

bool RunReview::Admit(const QCK &input_store, const ChartSource &source, const QCK &output)
{
    parts_->input.emplace(InputOf(input_store));
    parts_->input->record = input_store.LineBytesReadAs(output.month_names);
    return AdmitChart(source, output);
}

bool RunReview::Admit(const InputChart &input, const ChartSource &source, const AAF &output)
{
    parts_->input.emplace(input);
    return AdmitChart(source, output);
}

bool RunReview::Admit(const InputChart &input, const ChartSource &source, const QCK &output)
{
    parts_->input.emplace(input);
    return AdmitChart(source, output);
}

// Duplicates are judged on the chart as it will be written: a zone fix may
// make two charts one, or part them.
template <typename Output>
bool RunReview::AdmitChart(const ChartSource &source, const Output &output)
{
    const InputChart &input = *parts_->input;
    // Must come before zone_fix() is asked, since the fix belongs to the chart admitted last.
    parts_->review.Admit(input, source);
    DuplicateKey key;
    if (const ZoneFix *fix = parts_->review.zone_fix()) {
        // The fix goes into a copy: the kept input must stay as it was read for LeftOutTexts and
        // CompareWritten.
        Chart written = input.chart;
        written.zone = fix->zone;
        written.dst_code = fix->dst_code;
        key = DuplicateKeyOf(written);
    } else {
        key = DuplicateKeyOf(input.chart);
    }
    const DuplicateMatch match = parts_->duplicates.Find(key, source);
    const bool left_out = parts_->duplicates.LeftOut(match);
    // A duplicate is reported even when it is written all the same; the texts are gathered just
    // for one left out, as no record of its own will be compared.
    if (match.kind != DuplicateKind::None)
        ReportDuplicate(match, source, left_out ? LeftOutTexts(output, parts_->duplicates.WrittenAt(match)) : std::string());
    return !left_out;
}

std::string RunReview::LeftOutTexts(const AAF &output, int64_t written_at)
{
    // Without a usable position, or when the findings need no texts, the result is empty and no
    // record is read.
    if (written_at < 0 || written_at > output.text_length() || !findings_.described())
        return {};
    const char *const record = output.text() + written_at;
    // The record is the earlier chart's, so it is read with the month table of the output that
    // holds it.
    return parts_->review.LeftOutTexts(*parts_->input, record, record + output.BytesLeftFrom(record), output.month_length);
}

std::string RunReview::LeftOutTexts(const QCK &output, int64_t written_at)
{
    if (written_at < 0 || written_at > output.text_length() || !findings_.described())
        return {};
    const char *const line = output.text() + written_at;
    return parts_->review.LeftOutTexts(*parts_->input, line, static_cast<size_t>(output.BytesLeftFrom(line)), output.month_names);
}

void RunReview::ReportDuplicate(const DuplicateMatch &match, const ChartSource &source,
                                const std::string &left_out_texts)
{
    const bool described = findings_.described();
    // The chart is named before its finding is added, and neither name is prepared when findings
    // go without texts.
    if (described)
        parts_->review.NameChart();
    findings_.Add(parts_->duplicates.FindingOf(match, source, described,
                                        described ? ShownName(parts_->input->chart, parts_->review.page()) : std::string(),
                                        left_out_texts));
}

void RunReview::CompareWritten(const AAF &output)
{
    const char *const record = output.LastAppended();
    const long long left = output.BytesLeftFrom(record);
    // A negative count ends the call before a position is noted or anything is compared.
    if (left < 0)
        return;
    // Kept as an offset from the start of the text: a record at text() + 1200 is noted as 1200,
    // and LeftOutTexts adds it to text() again.
    parts_->duplicates.SetWritten(record - output.text());
    parts_->review.CompareWrittenAaf(*parts_->input, record, record + left, output.month_length);
}

void RunReview::CompareWritten(const QCK &output)
{
    const char *const line = output.LastAppended();
    const long long left = output.BytesLeftFrom(line);
    if (left < 0)
        return;
    parts_->duplicates.SetWritten(line - output.text());
    parts_->review.CompareWrittenQck(*parts_->input, line, static_cast<size_t>(left), output.month_names);
}

void RunReview::EndUnit()
{
    parts_->duplicates.EndUnit();
}
