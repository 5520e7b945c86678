#pragma once
// A chart listing read on a thread of its own, so that a window stays live
// while a large file is read; where no thread can be had, it is read before
// the constructor returns. The window asks whether it has finished; the
// job's end, or the window's, stops the reading early. The thread reads the
// files itself and writes only the job's listing and failure, which the
// window reads once it sees the job finished.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine.h"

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

    std::atomic<bool> stop_{false};       // written by the window, read by the job
    std::atomic<bool> finished_{false};   // written by the job, read by the window
    ChartListing listing_;                // the job's until finished_, then the window's
    std::string failure_;                 // as listing_
    std::thread thread_;
};
