#include "page_prefetcher.h"

#include "tuning.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#if defined(__linux__) && defined(MADV_POPULATE_WRITE) && KELMORA_PAGE_PREFETCH

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace page_prefetcher {
namespace {

// Populated a huge page at a time, so that Cancel waits for one at most.
constexpr size_t kStep = size_t{2} << 20;

struct Range {
    char *block;
    char *first;
    char *end;   // moves down as the pages above it are populated
};

class Worker {
public:
    void Populate(char *block, char *first, size_t size)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || !Start())
            return;
        queue_.push_back({block, first, first + size});
        work_.notify_one();
    }

    void Cancel(char *block)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (auto range = queue_.begin(); range != queue_.end();)
            range = range->block == block ? queue_.erase(range) : range + 1;
        step_done_.wait(lock, [&] { return busy_block_ != block; });
    }

    // Ends the thread and waits for it; later requests are ignored.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        work_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }

private:
    bool Start()
    {
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { Run(); });
                std::atexit(StopAtExit);
            } catch (const std::system_error &) {
                // No thread: pages are then made present by their first use.
            }
        }
        return thread_.joinable();
    }

    static void StopAtExit();

    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            Range &range = queue_.front();
            // Steps end on huge-page boundaries, so each one makes whole huge
            // pages present.
            char *const step_end = range.end;
            const uintptr_t last_byte = reinterpret_cast<uintptr_t>(step_end) - 1;
            char *const step_first = std::max(range.first, reinterpret_cast<char *>(last_byte / kStep * kStep));
            busy_block_ = range.block;
            range.end = step_first;
            if (range.end == range.first)
                queue_.pop_front();
            lock.unlock();
            madvise(step_first, static_cast<size_t>(step_end - step_first), MADV_POPULATE_WRITE);
            lock.lock();
            busy_block_ = nullptr;
            step_done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable step_done_;
    std::deque<Range> queue_;
    char *busy_block_ = nullptr;
    bool stopping_ = false;
    std::thread thread_;
};

// Never destroyed, so that blocks freed by static destructors after the
// thread has stopped can still cancel their (no longer queued) ranges.
Worker &TheWorker()
{
    static Worker *const worker = new Worker;
    return *worker;
}

void Worker::StopAtExit()
{
    TheWorker().Stop();
}

}  // namespace

bool Active()
{
    static const bool active = [] {
        // KELMORA_PAGE_PREFETCH=0 leaves every page to its first use.
        const char *setting = std::getenv("KELMORA_PAGE_PREFETCH");
        if (setting && std::string_view(setting) == "0")
            return false;
        // A kernel without the request refuses it.
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void *probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (probe == MAP_FAILED)
            return false;
        const bool can_populate = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
        munmap(probe, page);
        return can_populate;
    }();
    return active;
}

void Populate(char *block, char *first, size_t size)
{
    if (size > 0 && Active())
        TheWorker().Populate(block, first, size);
}

void Cancel(char *block)
{
    TheWorker().Cancel(block);
}

}  // namespace page_prefetcher

#else

namespace page_prefetcher {

bool Active()
{
    return false;
}

void Populate(char *, char *, size_t) {}
void Cancel(char *) {}

}  // namespace page_prefetcher

#endif
