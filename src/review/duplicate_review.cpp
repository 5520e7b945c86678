/*
 * Looks each chart up among the earlier ones of the same output and words a match as a finding
 * that names the earlier chart. The number under which DuplicateTable holds a chart is its index
 * in kept_, so a match leads straight to where that chart came from and was written. For each
 * chart Find comes first, then SetWritten; EndUnit separates one output from the next.
 */
#include "duplicate_review.h"

#include <utility>

#include "chart_review.h"
#include "files.h"
#include "finding_text.h"

DuplicateMatch DuplicateReview::Find(const DuplicateKey &key, const ChartSource &source)
{
    if (inputs_.empty() || inputs_.back() != source.input)
        inputs_.push_back(source.input);
    KeptChart chart{static_cast<uint32_t>(inputs_.size() - 1), kNoChartFile, source.record, -1};
    // The index is given before the chart is kept: with three charts in kept_, this one is known
    // as 3. The table keeps no duplicate and no unnamed chart either, so both sides stay in step.
    const DuplicateMatch match = duplicates_.Find(key, kept_.size());
    last_kept_ = false;
    // A duplicate is not kept: it is never named as an earlier chart.
    if (match.kind == DuplicateKind::Duplicate || !key.named)
        return match;
    if (source.chart_file) {
        chart.chart_file = static_cast<uint32_t>(chart_files_.size());
        chart_files_.push_back(*source.chart_file);
        ++chart_file_names_[EntryFileName(*source.chart_file)];
    }
    kept_.push_back(chart);
    last_kept_ = true;
    return match;
}

void DuplicateReview::SetWritten(int64_t offset)
{
    // Without this test, the offset of a chart that was not kept would overwrite that of the last
    // one kept.
    if (last_kept_)
        kept_.back().written_at = offset;
    last_kept_ = false;
}

int64_t DuplicateReview::WrittenAt(const DuplicateMatch &match) const
{
    // The kind is tested first because `earlier` is 0 without a match, which would pass for the
    // first chart.
    return match.kind == DuplicateKind::None || match.earlier >= kept_.size() ? -1 : kept_[match.earlier].written_at;
}

Finding DuplicateReview::FindingOf(const DuplicateMatch &match, const ChartSource &source, bool described,
                                   std::string name, const std::string &left_out_texts) const
{
    const bool certain = match.kind == DuplicateKind::Duplicate;
    // A duplicate is left out only on request; the detail tells the summary.
    Finding finding{certain ? FindingKind::Duplicate : FindingKind::PossibleDuplicate, ChartField::Name,
                    LeftOut(match) ? 1 : 0, {}, {}, {}};
    if (described && match.earlier < kept_.size()) {
        finding.before = std::move(name);
        finding.text = finding_text::DuplicateOf(SourceName(kept_[match.earlier], source), certain, left_out_texts);
    }
    return finding;
}

// A chart file is named by its file name, and with its folder where the
// file name alone does not say which file it is.
std::string DuplicateReview::SourceName(const KeptChart &earlier, const ChartSource &source) const
{
    if (earlier.chart_file == kNoChartFile)
        return finding_text::RecordOf(earlier.record, EntryFileName(inputs_[earlier.input]));
    const std::string &path = chart_files_[earlier.chart_file];
    const std::string name = EntryFileName(path);
    const auto known = chart_file_names_.find(name);
    // The earlier file counts itself once, so only a count of 2 or more is ambiguous. A duplicate
    // at hand was never counted, hence the second comparison.
    const bool ambiguous = (known != chart_file_names_.end() && known->second > 1) ||
                           (source.chart_file && EntryFileName(*source.chart_file) == name);
    if (!ambiguous)
        return name;
    std::string folder = path.substr(0, path.size() - name.size());
    // Stopping at one character keeps a root folder such as "/" from becoming empty.
    while (folder.size() > 1 && files::IsFolderSeparator(folder.back()))
        folder.pop_back();
    return finding_text::ChartFileIn(name, folder);
}

void DuplicateReview::EndUnit()
{
    duplicates_.Clear();
    kept_.clear();
    inputs_.clear();
    chart_files_.clear();
    chart_file_names_.clear();
    last_kept_ = false;
}
