#include "block_memory.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "reserved_range.h"

namespace block_memory {
namespace {

using reserved_range::kReservation;

// The blocks that live in a reserved range. Where no range can be reserved,
// as under a limit on the address space, a block comes from malloc instead.
class ReservedBlocks {
public:
    void Add(const char *block)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        blocks_.insert(block);
    }
    // Whether `block` was reserved; it is forgotten when `forget` is set.
    bool Holds(const char *block, bool forget = false)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return forget ? blocks_.erase(block) != 0 : blocks_.count(block) != 0;
    }

private:
    std::mutex mutex_;
    std::unordered_set<const char *> blocks_;
};

// Never destroyed, as blocks may be freed by static destructors.
ReservedBlocks &Reserved()
{
    static ReservedBlocks *const reserved = new ReservedBlocks;
    return *reserved;
}

}  // namespace

char *Allocate(size_t size)
{
    if (size > kReservation)
        return nullptr;
    if (char *block = reserved_range::Reserve(size)) {
        Reserved().Add(block);
        return block;
    }
    return static_cast<char *>(std::malloc(size));
}

// The heap's realloc moves a large block at almost every step of growth,
// which makes filling a store quadratic; a reserved range only grows.
char *Resize(char *block, size_t old_size, size_t new_size)
{
    if (new_size > kReservation)
        return nullptr;
    if (!Reserved().Holds(block))
        return static_cast<char *>(std::realloc(block, new_size));
    return reserved_range::Resize(block, old_size, new_size) ? block : nullptr;
}

void Free(char *block, size_t size)
{
    if (!block)
        return;
    if (!Reserved().Holds(block, true)) {
        std::free(block);
        return;
    }
    reserved_range::Release(block, size);
}

}  // namespace block_memory
