#include "duplicates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "chart.h"
#include "clean_file_name.h"

namespace {

constexpr uint32_t kNone = UINT32_MAX;
constexpr size_t kFirstSlotCount = 1024;
// A table is kept for the next output while it is at its first size or has
// no more than this many slots for each entry of the last: four times what
// its growth leaves at most (a table of 10,000 charts freed and made again
// for each of 100 outputs made the run fault in 24,000 pages).
constexpr size_t kSlotsPerEntryKept = 16;
constexpr double kMomentReachHours = 1.0 / 60.0;
constexpr double kPlaceReachDegrees = 1.0 / 60.0;

// The plain form of each byte as names are compared: a letter with its
// diacritics dropped (as file names drop them), in lower case; a letter of
// another script, which file names drop, as it is; 0 for a byte between words.
const std::array<char, 256> &PlainBytes()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> plain{};
        for (int byte = 0; byte < 256; ++byte) {
            char c = PlainFormOf(static_cast<unsigned char>(byte));
            if (c == '\0' && byte >= 0x80)
                c = static_cast<char>(byte);
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            const bool in_word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                 static_cast<unsigned char>(c) >= 0x80;
            plain[static_cast<size_t>(byte)] = in_word ? c : '\0';
        }
        return plain;
    }();
    return table;
}

// MurmurHash3's finaliser: every output bit depends on every input bit.
inline uint64_t Mixed(uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 33);
}

// The chart's moment in universal time, in hours of its date: the zone is
// west positive, daylight saving puts the clock ahead, and a chart in local
// mean time keeps its longitude's time.
double UniversalTime(const Chart &chart)
{
    const double zone = chart.dst_code == -1 ? LocalMeanTimeZone(chart.longitude)
                                             : chart.zone - DaylightSavingHours(chart.dst_code);
    return chart.clock_time + zone;
}

}  // namespace

// The name is hashed as the multiset of its words in plain form: each word's
// hash (its bytes eight at a time, then its length) is summed, and a sum
// does not depend on the order. So letter case, diacritics, extra blanks and
// the order of surname and forename do not count.
DuplicateKey DuplicateKeyOf(const Chart &chart)
{
    constexpr uint64_t kWordStart = 0x9e3779b97f4a7c15ull;
    const std::array<char, 256> &plain_bytes = PlainBytes();
    uint64_t words_sum = 0;
    uint64_t word_count = 0;
    uint64_t word_hash = kWordStart;
    uint64_t chunk = 0;
    unsigned chunk_bytes = 0;
    uint64_t word_length = 0;
    const auto end_word = [&] {
        if (word_length == 0)
            return;
        // A partial chunk has at most seven bytes: its top byte takes the length.
        words_sum += Mixed(word_hash ^ chunk ^ (word_length << 56));
        ++word_count;
        word_hash = kWordStart;
        chunk = 0;
        chunk_bytes = 0;
        word_length = 0;
    };
    for (const std::string_view text : {FieldText(chart.surname), FieldText(chart.forename)}) {
        for (const char byte : text) {
            const char c = plain_bytes[static_cast<unsigned char>(byte)];
            if (c == '\0') {
                end_word();
                continue;
            }
            chunk |= static_cast<uint64_t>(static_cast<unsigned char>(c)) << (8 * chunk_bytes);
            ++word_length;
            if (++chunk_bytes == 8) {
                word_hash = Mixed(word_hash ^ chunk);
                chunk = 0;
                chunk_bytes = 0;
            }
        }
        end_word();
    }
    if (word_count == 0)
        return {};
    uint64_t hash = Mixed(words_sum ^ Mixed(word_count));
    hash = Mixed(hash ^ (static_cast<uint32_t>(chart.year) | static_cast<uint64_t>(static_cast<uint32_t>(chart.month)) << 32));
    hash = Mixed(hash ^ static_cast<uint32_t>(chart.day));
    return {hash, static_cast<float>(UniversalTime(chart)), static_cast<float>(chart.latitude),
            static_cast<float>(chart.longitude), true};
}

DuplicateTable::~DuplicateTable()
{
    Free();
}

DuplicateMatch DuplicateTable::Find(const DuplicateKey &key, uint64_t source)
{
    if (!key.named)
        return {};
    if (slot_count_ == 0 && !Grow())
        return {};
    const auto tag = static_cast<uint32_t>(key.hash >> 32);
    const size_t mask = slot_count_ - 1;
    DuplicateMatch match;
    for (size_t at = key.hash & mask; slots_[at].entry != kNone; at = (at + 1) & mask) {
        if (slots_[at].tag != tag)
            continue;
        const Entry &entry = entries_[slots_[at].entry];
        if (entry.hash != key.hash)
            continue;
        const bool same = std::fabs(entry.universal_time - key.universal_time) <= kMomentReachHours &&
                          std::fabs(entry.latitude - key.latitude) <= kPlaceReachDegrees &&
                          std::fabs(entry.longitude - key.longitude) <= kPlaceReachDegrees;
        if (same)
            return {DuplicateKind::Duplicate, entry.source};
        if (match.kind == DuplicateKind::None)
            match = {DuplicateKind::Possible, entry.source};
    }
    if ((entry_count_ + 1) * 2 > slot_count_ && !Grow())
        return match;
    if (AddEntry({key.hash, key.universal_time, key.latitude, key.longitude, source}))
        Place(static_cast<uint32_t>(entry_count_ - 1));
    return match;
}

bool DuplicateTable::AddEntry(const Entry &entry)
{
    if (entry_count_ == entry_capacity_) {
        const size_t capacity = entry_capacity_ == 0 ? kFirstSlotCount : entry_capacity_ * 2;
        void *const grown = std::realloc(entries_, capacity * sizeof(Entry));
        if (grown == nullptr)
            return false;
        entries_ = static_cast<Entry *>(grown);
        entry_capacity_ = capacity;
    }
    entries_[entry_count_++] = entry;
    return true;
}

void DuplicateTable::Place(uint32_t entry)
{
    const uint64_t hash = entries_[entry].hash;
    const size_t mask = slot_count_ - 1;
    size_t at = hash & mask;
    while (slots_[at].entry != kNone)
        at = (at + 1) & mask;
    slots_[at] = {static_cast<uint32_t>(hash >> 32), entry};
}

bool DuplicateTable::Grow()
{
    const size_t count = slot_count_ == 0 ? kFirstSlotCount : slot_count_ * 2;
    auto *const slots = static_cast<Slot *>(std::malloc(count * sizeof(Slot)));
    if (slots == nullptr)
        return false;
    std::fill(slots, slots + count, Slot{0, kNone});
    std::free(slots_);
    slots_ = slots;
    slot_count_ = count;
    for (uint32_t at = 0; at < entry_count_; ++at)
        Place(at);
    return true;
}

void DuplicateTable::Clear()
{
    if (slot_count_ > kFirstSlotCount && entry_count_ * kSlotsPerEntryKept < slot_count_) {
        Free();
        return;
    }
    entry_count_ = 0;
    std::fill(slots_, slots_ + slot_count_, Slot{0, kNone});
}

void DuplicateTable::Free()
{
    std::free(entries_);
    std::free(slots_);
    entries_ = nullptr;
    slots_ = nullptr;
    entry_count_ = entry_capacity_ = slot_count_ = 0;
}
