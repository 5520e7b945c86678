/*
 * Runs a viewer window for one entry of the list: a job reads the charts while the view shows a
 * title for the wait. Poll is called again as long as it returns true; once the job is done it
 * takes over the listing and fills the view. Sorting and cell texts then work on that listing.
 */
#include "window_session.h"

#include "engine.h"
#include "listing_job.h"
#include "user_texts.h"

ChartViewerSession::ChartViewerSession(ChartViewerView &view, const std::string &entry,
                                       const ListingSettings &settings)
    : view_(view), file_name_(EntryFileName(entry)),
      job_(std::make_unique<ListingJob>(std::vector<std::string>{entry}, settings))
{
    view_.ShowTitle(listing_text::ViewerTitleWhileReading(file_name_));
}

ChartViewerSession::~ChartViewerSession() = default;

bool ChartViewerSession::Poll()
{
    if (!job_)
        return false;
    if (!job_->finished())
        return true;
    listing_ = std::move(job_->listing());
    // Copied before the reset, which destroys the job.
    const std::string failure = job_->failure();
    job_.reset();
    ShowListing();
    if (!failure.empty())
        view_.ShowNote(failure);
    return false;
}

void ChartViewerSession::ShowListing()
{
    view_.ShowTitle(listing_text::ViewerTitle(file_name_, static_cast<long long>(listing_.row_count())));
    std::string note;
    const auto add_line = [&note](const std::string &line) { note += (note.empty() ? "" : "\n") + line; };
    for (const ListedInput &input : listing_.inputs())
        add_line(listing_text::InputLine(input.path, input.encoding, static_cast<long long>(input.row_count)));
    for (const Result &passed_over : listing_.passed_over())
        add_line(message_text::PassedOver(passed_over.path(), passed_over.reason()));
    view_.ShowNote(note);
    view_.ShowRows(listing_.row_count());
}

void ChartViewerSession::SortBy(int column)
{
    if (column < 0 || column >= kListingColumnCount || reading())
        return;
    // Compared before sort_column_ changes: a new column sorts ascending, the same one again
    // descending, a third time ascending.
    sort_descending_ = column == sort_column_ && !sort_descending_;
    sort_column_ = column;
    listing_.Sort(static_cast<ListingColumn>(column), sort_descending_);
    view_.ShowSortColumn(sort_column_, sort_descending_);
    view_.ShowRows(listing_.row_count());
}

std::string ChartViewerSession::Cell(size_t row, int column) const
{
    // A row or column outside the listing gives an empty text, as does any row before the listing
    // has arrived.
    if (row >= listing_.row_count() || column < 0 || column >= kListingColumnCount)
        return {};
    return listing_.Cell(row, static_cast<ListingColumn>(column));
}

const char *ChartViewerSession::ColumnTitle(int column)
{
    return listing_text::kColumnTitles[column];
}
