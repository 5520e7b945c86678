#include "duplicate_review.h"

#include <utility>

#include "chart_review.h"
#include "file_layer.h"
#include "finding_text.h"

namespace {

constexpr uint64_t kChartFileSource = 1ull << 63;

}  // namespace

DuplicateMatch DuplicateReview::Find(const DuplicateKey &key, const ChartSource &source)
{
    if (inputs_.empty() || inputs_.back() != source.input)
        inputs_.push_back(source.input);
    uint64_t kept = static_cast<uint64_t>(inputs_.size() - 1) << 32;
    if (source.chart_file) {
        kept |= kChartFileSource | chart_files_.size();
        chart_files_.push_back(*source.chart_file);
    } else {
        kept |= static_cast<uint32_t>(source.record);
    }
    const DuplicateMatch match = duplicates_.Find(key, kept);
    // A duplicate is not kept: its chart file is never named.
    if (match.kind == DuplicateKind::Duplicate && source.chart_file)
        chart_files_.pop_back();
    return match;
}

Finding DuplicateReview::FindingOf(const DuplicateMatch &match, bool described, std::string name) const
{
    const bool certain = match.kind == DuplicateKind::Duplicate;
    // A duplicate is left out only on request; the detail tells the summary.
    Finding finding{certain ? FindingKind::Duplicate : FindingKind::PossibleDuplicate, ChartField::Name,
                    LeftOut(match) ? 1 : 0, {}, {}, {}};
    if (described) {
        finding.before = std::move(name);
        finding.text = finding_text::DuplicateOf(SourceName(match.earlier), certain);
    }
    return finding;
}

std::string DuplicateReview::SourceName(uint64_t source) const
{
    const auto low = static_cast<uint32_t>(source);
    if (source & kChartFileSource)
        return EntryFileName(chart_files_[low]);
    const size_t input = (source & ~kChartFileSource) >> 32;
    return "record " + std::to_string(low) + " of " + EntryFileName(inputs_[input]);
}

void DuplicateReview::EndUnit()
{
    duplicates_.Clear();
    inputs_.clear();
    chart_files_.clear();
}
