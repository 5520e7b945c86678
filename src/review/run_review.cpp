#include "run_review.h"

#include "aaf.h"
#include "chart_text.h"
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

RunReview::RunReview(RunFindings &findings, const WrittenForm &form, int code_page, bool skip_duplicates,
                     ZoneChecking zone_checking)
    : findings_(findings), review_(findings, form, code_page, zone_checking), duplicates_(skip_duplicates)
{
    findings_.SetTargetName(form.name);
}

// A record written in its input's format and read back as it was read needs
// no comparing where it is byte for byte the record it was read from.
bool RunReview::Admit(const AAF &input_store, const ChartSource &source, const AAF &output)
{
    input_.emplace(InputOf(input_store));
    input_->record = input_store.RecordBytesReadAs(output.month_length);
    return AdmitChart(source, output);
}

bool RunReview::Admit(const AAF &input_store, const ChartSource &source, const QCK &output)
{
    input_.emplace(InputOf(input_store));
    return AdmitChart(source, output);
}

bool RunReview::Admit(const QCK &input_store, const ChartSource &source, const AAF &output)
{
    input_.emplace(InputOf(input_store));
    return AdmitChart(source, output);
}

bool RunReview::Admit(const QCK &input_store, const ChartSource &source, const QCK &output)
{
    input_.emplace(InputOf(input_store));
    input_->record = input_store.LineBytesReadAs(output.month_names);
    return AdmitChart(source, output);
}

bool RunReview::Admit(const InputChart &input, const ChartSource &source, const AAF &output)
{
    input_.emplace(input);
    return AdmitChart(source, output);
}

bool RunReview::Admit(const InputChart &input, const ChartSource &source, const QCK &output)
{
    input_.emplace(input);
    return AdmitChart(source, output);
}

// Duplicates are judged on the chart as it will be written: a zone fix may
// make two charts one, or part them.
template <typename Output>
bool RunReview::AdmitChart(const ChartSource &source, const Output &output)
{
    const InputChart &input = *input_;
    review_.Admit(input, source);
    DuplicateKey key;
    if (const ZoneFix *fix = review_.zone_fix()) {
        Chart written = input.chart;
        written.zone = fix->zone;
        written.dst_code = fix->dst_code;
        key = DuplicateKeyOf(written);
    } else {
        key = DuplicateKeyOf(input.chart);
    }
    const DuplicateMatch match = duplicates_.Find(key, source);
    const bool left_out = duplicates_.LeftOut(match);
    if (match.kind != DuplicateKind::None)
        ReportDuplicate(match, source, left_out ? LeftOutTexts(output, duplicates_.WrittenAt(match)) : std::string());
    return !left_out;
}

std::string RunReview::LeftOutTexts(const AAF &output, int64_t written_at)
{
    if (written_at < 0 || written_at > output.text_length() || !findings_.described())
        return {};
    const char *const record = output.text() + written_at;
    return review_.LeftOutTexts(*input_, record, record + output.BytesLeftFrom(record), output.month_length);
}

std::string RunReview::LeftOutTexts(const QCK &output, int64_t written_at)
{
    if (written_at < 0 || written_at > output.text_length() || !findings_.described())
        return {};
    const char *const line = output.text() + written_at;
    return review_.LeftOutTexts(*input_, line, static_cast<size_t>(output.BytesLeftFrom(line)), output.month_names);
}

void RunReview::ReportDuplicate(const DuplicateMatch &match, const ChartSource &source,
                                const std::string &left_out_texts)
{
    const bool described = findings_.described();
    if (described)
        review_.NameChart();
    findings_.Add(duplicates_.FindingOf(match, source, described,
                                        described ? ShownName(input_->chart, review_.page()) : std::string(),
                                        left_out_texts));
}

void RunReview::CompareWritten(const AAF &output)
{
    const char *const record = output.LastAppended();
    const long long left = output.BytesLeftFrom(record);
    if (left < 0)
        return;
    duplicates_.SetWritten(record - output.text());
    review_.CompareWrittenAaf(*input_, record, record + left, output.month_length);
}

void RunReview::CompareWritten(const QCK &output)
{
    const char *const line = output.LastAppended();
    const long long left = output.BytesLeftFrom(line);
    if (left < 0)
        return;
    duplicates_.SetWritten(line - output.text());
    review_.CompareWrittenQck(*input_, line, static_cast<size_t>(left), output.month_names);
}

void RunReview::EndUnit()
{
    duplicates_.EndUnit();
}
