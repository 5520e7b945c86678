#include "duplicates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "block_memory.h"
#include "chart_text.h"
#include "clean_file_name.h"

namespace {

constexpr uint32_t kNone = UINT32_MAX;
constexpr size_t kFirstSlotCount = 1024;
constexpr double kMomentReachHours = 1.0 / 60.0;
constexpr double kPlaceReachDegrees = 1.0 / 60.0;
// Room for the words of both names; a name with more is compared by its first ones.
constexpr size_t kMostWords = 64;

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

// A 64-bit hash of bytes, eight at a time: each step mixes one word in with
// MurmurHash3's finaliser, whose every output bit depends on every input bit.
inline uint64_t Mixed(uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 33);
}

uint64_t HashOf(const char *bytes, size_t size, uint64_t hash)
{
    for (; size >= 8; bytes += 8, size -= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        hash = Mixed(hash ^ word);
    }
    uint64_t tail = size;   // the length tells "a" from "a\0"
    for (size_t i = 0; i < size; ++i)
        tail |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i + 1));
    return Mixed(hash ^ tail);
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

// The name is hashed as its words in plain form, sorted, one space between
// them: so letter case, diacritics, extra blanks and the order of surname
// and forename do not count.
DuplicateKey DuplicateKeys::Of(std::string_view surname, std::string_view forename, const Chart &numbers)
{
    const std::array<char, 256> &plain_bytes = PlainBytes();
    constexpr uint64_t kHashStart = 0x9e3779b97f4a7c15ull;
    words_.clear();
    uint16_t length = 0;
    for (const std::string_view text : {surname, forename}) {
        uint16_t start = length;
        for (const char byte : text) {
            const char c = plain_bytes[static_cast<unsigned char>(byte)];
            if (c != '\0') {
                plain_[length++] = c;
                continue;
            }
            if (length > start && words_.size() < kMostWords)
                words_.emplace_back(start, static_cast<uint16_t>(length - start));
            start = length;
        }
        if (length > start && words_.size() < kMostWords)
            words_.emplace_back(start, static_cast<uint16_t>(length - start));
    }
    if (words_.empty())
        return {};
    const auto word = [this](const std::pair<uint16_t, uint16_t> &at) {
        return std::string_view(plain_ + at.first, at.second);
    };
    // Names have a few words: an insertion sort, in place.
    for (size_t i = 1; i < words_.size(); ++i)
        for (size_t j = i; j > 0 && word(words_[j]) < word(words_[j - 1]); --j)
            std::swap(words_[j], words_[j - 1]);
    char *joined = plain_ + length;
    for (size_t i = 0; i < words_.size(); ++i) {
        if (i > 0)
            *joined++ = ' ';
        std::memcpy(joined, plain_ + words_[i].first, words_[i].second);
        joined += words_[i].second;
    }
    const int32_t date[3] = {numbers.year, numbers.month, numbers.day};
    std::memcpy(joined, date, sizeof date);
    joined += sizeof date;
    const uint64_t hash = HashOf(plain_ + length, static_cast<size_t>(joined - (plain_ + length)), kHashStart);
    return {hash, static_cast<float>(UniversalTime(numbers)), static_cast<float>(numbers.latitude),
            static_cast<float>(numbers.longitude), true};
}

DuplicateKey DuplicateKeys::Of(const Chart &chart)
{
    return Of(FieldText(chart.surname), FieldText(chart.forename), chart);
}

DuplicateTable::~DuplicateTable()
{
    Clear();
}

void DuplicateTable::Prefetch(const DuplicateKey &key) const
{
    if (key.named && slot_count_ > 0)
        __builtin_prefetch(&slots_[key.hash & (slot_count_ - 1)]);
}

DuplicateMatch DuplicateTable::Find(const DuplicateKey &key, uint32_t source)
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
        char *const grown =
            entries_ == nullptr
                ? block_memory::Allocate(capacity * sizeof(Entry))
                : block_memory::Resize(reinterpret_cast<char *>(entries_), entry_capacity_ * sizeof(Entry),
                                       capacity * sizeof(Entry), block_memory::NextUse::Append);
        if (grown == nullptr)
            return false;
        entries_ = reinterpret_cast<Entry *>(grown);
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
    auto *const slots = reinterpret_cast<Slot *>(block_memory::Allocate(count * sizeof(Slot)));
    if (slots == nullptr)
        return false;
    std::fill(slots, slots + count, Slot{0, kNone});
    block_memory::Free(reinterpret_cast<char *>(slots_), slot_count_ * sizeof(Slot));
    slots_ = slots;
    slot_count_ = count;
    for (uint32_t at = 0; at < entry_count_; ++at)
        Place(at);
    return true;
}

void DuplicateTable::Clear()
{
    block_memory::Free(reinterpret_cast<char *>(entries_), entry_capacity_ * sizeof(Entry));
    block_memory::Free(reinterpret_cast<char *>(slots_), slot_count_ * sizeof(Slot));
    entries_ = nullptr;
    slots_ = nullptr;
    entry_count_ = entry_capacity_ = slot_count_ = 0;
}
