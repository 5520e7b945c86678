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

// The name as duplicates compare it: its words in the plain lower-case form
// of file names (no diacritics), sorted, one space between them; so letter
// case, diacritics, extra blanks and the order of surname and forename do
// not count.
std::string NormalisedName(const Chart &chart);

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
    struct Entry {
        uint64_t hash;
        uint32_t name_start;
        uint32_t name_length;
        uint32_t next;       // the next entry of the same slot, kNone at the end
        uint32_t source;
        int32_t year;
        int32_t month;
        int32_t day;
        double universal_time;
        double latitude;
        double longitude;
    };

    bool SameNameAndDate(const Entry &entry, const Entry &chart, const std::string &name) const;
    void Grow();

    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;   // the first entry of each slot, or kNone
    std::string names_;             // the normalised names, one after another
};
