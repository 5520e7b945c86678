#include "duplicates.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "chart_text.h"
#include "clean_file_name.h"

namespace {

constexpr uint32_t kNone = UINT32_MAX;
constexpr double kMomentReachHours = 1.0 / 60.0;
constexpr double kPlaceReachDegrees = 1.0 / 60.0;
// Room for the words of both names; a name with more is compared by its first ones.
constexpr size_t kMostWords = 64;

bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
}

// The plain form of a byte: a letter with its diacritics dropped, in lower
// case; a letter of another script, which file names drop, as it is.
char PlainByte(unsigned char byte)
{
    const char plain = PlainFormOf(byte);
    if (plain == '\0' && byte >= 0x80)
        return static_cast<char>(byte);
    return plain >= 'A' && plain <= 'Z' ? static_cast<char>(plain - 'A' + 'a') : plain;
}

void AddWords(std::string_view text, std::string &plain, std::vector<std::pair<size_t, size_t>> &words)
{
    size_t start = plain.size();
    for (const char byte : text) {
        const char c = PlainByte(static_cast<unsigned char>(byte));
        if (IsWordByte(c)) {
            plain += c;
            continue;
        }
        if (plain.size() > start && words.size() < kMostWords)
            words.emplace_back(start, plain.size() - start);
        start = plain.size();
    }
    if (plain.size() > start && words.size() < kMostWords)
        words.emplace_back(start, plain.size() - start);
}

uint64_t HashOf(std::string_view name, int32_t year, int32_t month, int32_t day)
{
    uint64_t hash = 1469598103934665603ull;   // FNV-1a
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const char c : name)
        mix(static_cast<unsigned char>(c));
    for (const int32_t part : {year, month, day})
        for (int shift = 0; shift < 32; shift += 8)
            mix(static_cast<unsigned char>(static_cast<uint32_t>(part) >> shift));
    return hash;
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

// The name as duplicates compare it, into `name` through the scratch `plain`
// and `words`: its words in the plain lower-case form of file names (no
// diacritics), sorted, one space between them; so letter case, diacritics,
// extra blanks and the order of surname and forename do not count.
void Normalise(const Chart &chart, std::string &plain, std::vector<std::pair<size_t, size_t>> &words,
               std::string &name)
{
    plain.clear();
    words.clear();
    name.clear();
    AddWords(FieldText(chart.surname), plain, words);
    AddWords(FieldText(chart.forename), plain, words);
    const auto word = [&plain](const std::pair<size_t, size_t> &at) {
        return std::string_view(plain).substr(at.first, at.second);
    };
    std::sort(words.begin(), words.end(), [&](const auto &a, const auto &b) { return word(a) < word(b); });
    for (const auto &at : words) {
        if (!name.empty())
            name += ' ';
        name += word(at);
    }
}

}  // namespace

DuplicateMatch DuplicateTable::Find(const Chart &chart, uint32_t source)
{
    Normalise(chart, plain_, words_, name_);
    if (name_.empty())
        return {};
    const Entry added{HashOf(name_, chart.year, chart.month, chart.day), static_cast<float>(UniversalTime(chart)),
                      static_cast<float>(chart.latitude), static_cast<float>(chart.longitude), source};
    if (slots_.empty())
        Grow();
    const auto tag = static_cast<uint32_t>(added.hash >> 32);
    const size_t mask = slots_.size() - 1;
    DuplicateMatch match;
    for (size_t at = added.hash & mask; slots_[at].entry != kNone; at = (at + 1) & mask) {
        if (slots_[at].tag != tag)
            continue;
        const Entry &entry = entries_[slots_[at].entry];
        if (entry.hash != added.hash)
            continue;
        const bool same = std::fabs(entry.universal_time - added.universal_time) <= kMomentReachHours &&
                          std::fabs(entry.latitude - added.latitude) <= kPlaceReachDegrees &&
                          std::fabs(entry.longitude - added.longitude) <= kPlaceReachDegrees;
        if (same)
            return {DuplicateKind::Duplicate, entry.source};
        if (match.kind == DuplicateKind::None)
            match = {DuplicateKind::Possible, entry.source};
    }
    entries_.push_back(added);
    Place(static_cast<uint32_t>(entries_.size() - 1));
    if (entries_.size() * 2 > slots_.size())
        Grow();
    return match;
}

void DuplicateTable::Place(uint32_t entry)
{
    const uint64_t hash = entries_[entry].hash;
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    while (slots_[at].entry != kNone)
        at = (at + 1) & mask;
    slots_[at] = {static_cast<uint32_t>(hash >> 32), entry};
}

void DuplicateTable::Grow()
{
    slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, Slot{0, kNone});
    for (uint32_t at = 0; at < entries_.size(); ++at)
        Place(at);
}

void DuplicateTable::Clear()
{
    entries_.clear();
    slots_.clear();
}
