#pragma once
// Charts written before into the same output: found by a hash of their
// normalised name and date, so a unit of a million charts costs one lookup
// per chart, not a comparison of every pair.

#include <cstdint>
#include <string>
#include <vector>

#include "chart.h"

enum class DuplicateKind { None, Duplicate, Possible };

struct DuplicateMatch {
    DuplicateKind kind = DuplicateKind::None;
    uint32_t earlier = 0;   // the source the caller gave the earlier chart
};

class DuplicateTable {
public:
    // A chart of the same normalised name and date as an earlier one is its
    // duplicate when their moments (universal time) lie within a minute and
    // their coordinates within a minute of arc; with another moment or place
    // it is a possible duplicate. A chart that is no duplicate is kept under
    // `source` for the charts after it. Charts without a name are never
    // matched.
    DuplicateMatch Find(const Chart &chart, uint32_t source);
    void Clear();

private:
    // A chart kept for the ones after it. Name and date are known by a
    // 64-bit hash of them alone: among a million charts two different ones
    // share a hash with a chance of about one in thirty million.
    struct Entry {
        uint64_t hash;
        float universal_time;
        float latitude;
        float longitude;
        uint32_t source;
    };
    // An open-addressed slot: the entry's index and the hash's high bits, so
    // that most other entries are passed over without being read.
    struct Slot {
        uint32_t tag;
        uint32_t entry;
    };

    void Grow();
    void Place(uint32_t entry);

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    // The normalised name's words and text, kept to spare an allocation per chart.
    std::string plain_;
    std::vector<std::pair<size_t, size_t>> words_;
    std::string name_;
};
