#pragma once
// Charts written before into the same output: found by a hash of their
// normalised name and date, so a unit of a million charts costs one lookup
// per chart, not a comparison of every pair.

#include <cstddef>
#include <cstdint>

#include "chart.h"

enum class DuplicateKind { None, Duplicate, Possible };

struct DuplicateMatch {
    DuplicateKind kind = DuplicateKind::None;
    uint64_t earlier = 0;   // the source the caller gave the earlier chart
};

// What duplicates compare of a chart: its normalised name and date by a
// 64-bit hash of them alone (among a million charts two different ones
// share a hash with a chance of about one in thirty million), its moment
// and its place. A chart without a name has no key.
struct DuplicateKey {
    uint64_t hash = 0;
    float universal_time = 0;
    float latitude = 0;
    float longitude = 0;
    bool named = false;
};

DuplicateKey DuplicateKeyOf(const Chart &chart);

class DuplicateTable {
public:
    DuplicateTable() = default;
    ~DuplicateTable();
    DuplicateTable(const DuplicateTable &) = delete;
    DuplicateTable &operator=(const DuplicateTable &) = delete;

    // A chart of the same normalised name and date as an earlier one is its
    // duplicate when their moments (universal time) lie within a minute and
    // their coordinates within a minute of arc; with another moment or place
    // it is a possible duplicate. A chart that is no duplicate is kept under
    // `source` for the charts after it. Charts without a name are never
    // matched.
    DuplicateMatch Find(const DuplicateKey &key, uint64_t source);
    // Forgets every chart. The memory is kept for the next output, whose
    // pages are then present already, unless it is far more than this one
    // needed.
    void Clear();

private:
    struct Entry {
        uint64_t hash;
        float universal_time;
        float latitude;
        float longitude;
        uint64_t source;
    };
    // An open-addressed slot: the entry's index and the hash's high bits, so
    // that most other entries are passed over without being read.
    struct Slot {
        uint32_t tag;
        uint32_t entry;
    };

    // Without memory for a larger table, the chart is not kept: a later
    // copy of it goes unfound, and the run goes on.
    bool Grow();
    bool AddEntry(const Entry &entry);
    void Place(uint32_t entry);
    void Free();

    // Both arrays are malloc'd: the table grows by doubling and is kept
    // from output to output, which needs no reserved range.
    Entry *entries_ = nullptr;
    size_t entry_count_ = 0;
    size_t entry_capacity_ = 0;
    Slot *slots_ = nullptr;
    size_t slot_count_ = 0;
};
