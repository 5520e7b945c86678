#include "listing_job.h"

#include <new>
#include <system_error>
#include <utility>

#include "user_texts.h"

ListingJob::ListingJob(std::vector<std::string> list, const ListingSettings &settings)
{
    try {
        thread_ = std::thread([this, list, settings] { Read(list, settings); });
    } catch (const std::system_error &) {
        // No thread to be had: the listing is read here, and the window
        // waits for it as it would for a small file.
        Read(list, settings);
    }
}

ListingJob::~ListingJob()
{
    stop_.store(true, std::memory_order_relaxed);
    if (thread_.joinable())
        thread_.join();
}

// The listing and the failure are written on this thread only until
// finished_ is set; the window reads them only after it sees it set.
void ListingJob::Read(const std::vector<std::string> &list, const ListingSettings &settings)
{
    try {
        listing_ = ListCharts(list, settings, &stop_);
    } catch (const std::bad_alloc &) {
        listing_ = ChartListing();
        failure_ = failure_text::kOutOfMemory;
    }
    finished_.store(true, std::memory_order_release);
}
