#pragma once
// A chart listing read on a thread of its own, so that a window stays live
// while a large file is read. The window asks whether it has finished; the
// job's end, or the window's, stops the reading early.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "chart_listing.h"

class ListingJob {
public:
    // Starts reading the inputs of `list` as `settings` say.
    ListingJob(std::vector<std::string> list, const ListingSettings &settings);
    // Stops the reading and waits for the thread.
    ~ListingJob();
    ListingJob(const ListingJob &) = delete;
    ListingJob &operator=(const ListingJob &) = delete;

    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Once finished: the listing, and why the reading failed as a whole
    // (out of memory), empty when it did not.
    ChartListing &listing() { return listing_; }
    const std::string &failure() const { return failure_; }

private:
    void Read(const std::vector<std::string> &list, const ListingSettings &settings);

    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    ChartListing listing_;
    std::string failure_;
    std::thread thread_;
};
