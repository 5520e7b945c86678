#include "ordered_chunks.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Which chunks are claimed, composed and written. A chunk may be claimed only
// while its slot's previous chunk has been written. A slot is the composing
// thread's from its claim until it is marked ready, then the writer's until
// it is written: the mutex hands it over. What the chunks are composed from
// (a store's text) is not changed by anyone until the work is joined.
class ChunkSchedule {
public:
    ChunkSchedule(size_t count, const ChunkComposer &compose) : count_(count), compose_(compose) {}

    // A helper's work: compose chunks until none is left or the work stops.
    void ComposeWhileAny()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopped_ || next_claim_ == count_ || MayClaim(); });
            if (stopped_ || next_claim_ == count_)
                return;
            ComposeNextLocked(lock);
        }
    }

    // This thread's work: write each chunk once composed, composing chunks
    // itself while the next one to write is not ready.
    ChunksOutcome WriteAll(const ChunkWriter &write)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (next_write_ < count_ && !stopped_) {
            const size_t slot = next_write_ % kChunksInFlight;
            if (ready_[slot]) {
                lock.unlock();
                const bool written = write(next_write_, slot);
                lock.lock();
                if (!written) {
                    Stop(ChunksOutcome::WriteFailed);
                    break;
                }
                ready_[slot] = false;
                ++next_write_;
                changed_.notify_all();
            } else if (MayClaim()) {
                ComposeNextLocked(lock);
            } else {
                changed_.wait(lock);
            }
        }
        return outcome_;
    }

    void StopAll()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    bool MayClaim() const { return next_claim_ < count_ && next_claim_ < next_write_ + kChunksInFlight; }

    // Claims the next chunk, composes it unlocked and marks its slot ready.
    void ComposeNextLocked(std::unique_lock<std::mutex> &lock)
    {
        const size_t chunk = next_claim_++;
        const size_t slot = chunk % kChunksInFlight;
        lock.unlock();
        const bool composed = compose_(chunk, slot);
        lock.lock();
        if (composed)
            ready_[slot] = true;
        else
            Stop(ChunksOutcome::ComposeFailed);
        changed_.notify_all();
    }

    void Stop(ChunksOutcome outcome)
    {
        if (!stopped_)
            outcome_ = outcome;
        stopped_ = true;
        changed_.notify_all();
    }

    const size_t count_;
    const ChunkComposer &compose_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // The rest under mutex_.
    std::array<bool, kChunksInFlight> ready_{};
    size_t next_claim_ = 0;
    size_t next_write_ = 0;
    bool stopped_ = false;
    ChunksOutcome outcome_ = ChunksOutcome::Written;
};

// One helper thread, which every export shares: started with the first that
// needs it and stopped and joined at exit, since starting threads per export
// costs more than composing a small export, which the fuzz target does
// millions of times.
class HelperThread {
public:
    // Starts `work` on the helper and returns; false when no thread can be
    // had. Wait must follow before `work` ends its life.
    bool Start(const std::function<void()> &work)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || !Launch())
            return false;
        work_ = &work;
        done_ = false;
        changed_.notify_all();
        return true;
    }

    void Wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
    }

    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

private:
    bool Launch()
    {
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { Loop(); });
            } catch (const std::system_error &) {
                // No thread to be had: the other threads compose its share.
            }
        }
        return thread_.joinable();
    }

    void Loop()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || work_; });
            if (!work_)
                return;
            const std::function<void()> *work = work_;
            work_ = nullptr;
            lock.unlock();
            (*work)();
            lock.lock();
            done_ = true;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    // Under mutex_: set by the export that starts the helper, taken by the
    // helper, which sets done_ when the work has returned.
    const std::function<void()> *work_ = nullptr;
    bool done_ = true;
    bool stopping_ = false;
    std::thread thread_;
};

class Helpers {
public:
    // Exports from two threads take turns with the helpers.
    std::mutex turn;
    std::array<HelperThread, kMostHelpers> threads;

    // How many of them an export starts: as many as the machine has cores
    // beside the writing thread's.
    size_t usable() const { return usable_; }

    void StopAll()
    {
        for (HelperThread &helper : threads)
            helper.Stop();
    }

private:
    const size_t usable_ =
        std::clamp<size_t>(std::thread::hardware_concurrency() > 1 ? std::thread::hardware_concurrency() - 1 : 1,
                           1, kMostHelpers);
};

// Never destroyed, so that an export from a static destructor still finds
// them; their threads are joined at exit.
Helpers &TheHelpers()
{
    static Helpers *const helpers = [] {
        Helpers *made = new Helpers;
        std::atexit([] { TheHelpers().StopAll(); });
        return made;
    }();
    return *helpers;
}

}  // namespace

ChunksOutcome ComposeAndWriteInOrder(size_t count, const ChunkComposer &compose, const ChunkWriter &write)
{
    Helpers &helpers = TheHelpers();
    const std::lock_guard<std::mutex> turn(helpers.turn);
    ChunkSchedule schedule(count, compose);
    const std::function<void()> compose_rest = [&schedule] { schedule.ComposeWhileAny(); };
    std::array<bool, kMostHelpers> helped{};
    const size_t wanted = std::min(helpers.usable(), count > 1 ? count - 1 : 1);
    for (size_t i = 0; i < wanted; ++i)
        helped[i] = helpers.threads[i].Start(compose_rest);
    const ChunksOutcome outcome = schedule.WriteAll(write);
    schedule.StopAll();
    for (size_t i = 0; i < wanted; ++i)
        if (helped[i])
            helpers.threads[i].Wait();
    return outcome;
}
