// Morinus chart files: one file per stored record, 27 values in pickle
// protocol 0, the form in which Morinus saves its charts.

#include "morinus_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "chart.h"
#include "clean_file_name.h"
#include "files.h"
#include "morinus_items.h"

namespace {

// Every byte of a text item may grow to six ("\u005c"): the name (two fields
// and a space), the place with its country, the notes, and 24 numbers of at
// most 14 bytes each.
constexpr int kEscapedGrowth = 6;
static_assert(kMorinusChartBufferSize >=
              kEscapedGrowth * (2 * kChartTextSize + 2 * kChartTextSize + kNotesSize) + 24 * 14 + 64);

// A text item's bytes end at its LF and are decoded with the raw-unicode-escape
// rule: a byte is the character U+00XX, and a backslash followed by "u" is an
// escape. So each character is written as Python's pickle writes it: below
// U+0100 as its byte, from U+0100 on, and the backslash and line ends, as
// "\uXXXX". A byte of the chart's code page thus reaches Morinus as its
// letter ("\u0151" for the ő of code page 1250).
char *WriteEscaped(char *out, char c, const UpperHalf &page)
{
    const auto byte = static_cast<unsigned char>(c);
    const bool always_escaped = c == '\\' || c == '\r' || c == '\n';
    const char32_t character = always_escaped ? byte : CharacterOf(page, byte);
    if (!always_escaped && character < 0x100) {
        *out++ = static_cast<char>(character);
        return out;
    }
    static const char kHexDigits[] = "0123456789abcdef";
    *out++ = '\\';
    *out++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = kHexDigits[(character >> shift) & 0xF];
    return out;
}

char *WriteEscaped(char *out, std::string_view text, const UpperHalf &page)
{
    for (char c : text)
        out = WriteEscaped(out, c, page);
    return out;
}

char *OpenTextItem(char *out)
{
    *out++ = 'V';
    return out;
}

// Each item is a pickle of its own, so every text item stores itself in memo 0.
char *CloseTextItem(char *out)
{
    std::memcpy(out, "\np0\n.", 5);
    return out + 5;
}

char *WriteIntegerItem(char *out, long long value)
{
    *out++ = 'I';
    out = WriteDecimal(out, value);
    *out++ = '\n';
    *out++ = '.';
    return out;
}

// Pickle reads the integers "01" and "00" as the booleans True and False.
char *WriteFlagItem(char *out, bool value)
{
    std::memcpy(out, value ? "I01\n." : "I00\n.", 5);
    return out + 5;
}

// Morinus shows the notes as one text: every line break becomes the escape of
// a line feed, and commas become semicolons. A line that begins with the
// comment tag is written without it, as Morinus users write notes.
char *WriteNotesText(char *out, std::string_view notes, const UpperHalf &page)
{
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool line_start = i == 0 || notes[i - 1] == '\r' || notes[i - 1] == '\n';
        if (line_start && notes.substr(i).starts_with(kCommentTag)) {
            i += kCommentTag.size() - 1;
            continue;
        }
        const char c = notes[i];
        if (c == '\r') {
            out = WriteEscaped(out, '\n', page);
            if (i + 1 < notes.size() && notes[i + 1] == '\n')
                ++i;
        } else {
            out = WriteEscaped(out, c == ',' ? ';' : c, page);
        }
    }
    return out;
}

using ItemNumbers = std::array<long long, kMorinusItemCount>;

void SetItem(ItemNumbers &numbers, MorinusItem item, long long value)
{
    numbers[static_cast<size_t>(item)] = value;
}

void SetSexagesimalItems(ItemNumbers &numbers, double value, MorinusItem units, MorinusItem minutes,
                         MorinusItem seconds)
{
    const Sexagesimal parts = SplitSexagesimal(std::fabs(value));
    SetItem(numbers, units, parts.units);
    SetItem(numbers, minutes, parts.minutes);
    SetItem(numbers, seconds, parts.seconds);
}

// The integer and flag items of a chart (a flag as 0 or 1).
ItemNumbers NumbersOf(const Chart &chart)
{
    ItemNumbers numbers{};
    SetItem(numbers, MorinusItem::Male, chart.sex != 'F');
    SetItem(numbers, MorinusItem::ChartType, chart.sex == 'E' ? kMorinusEventChart : 0);
    // The year in plain decimal like every integer: Python reads leading
    // zeros as octal or not at all.
    const long long year = WrittenDatePart(chart.year);
    SetItem(numbers, MorinusItem::BeforeEra, year < 0);
    SetItem(numbers, MorinusItem::Year, year < 0 ? -year : year);
    SetItem(numbers, MorinusItem::Month, WrittenDatePart(chart.month));
    SetItem(numbers, MorinusItem::Day, WrittenDatePart(chart.day));
    SetSexagesimalItems(numbers, chart.clock_time, MorinusItem::Hour, MorinusItem::Minute, MorinusItem::Second);
    SetItem(numbers, MorinusItem::Calendar, chart.gregorian ? 0 : 1);
    // Morinus takes local mean time from the longitude.
    SetItem(numbers, MorinusItem::ZoneKind, chart.dst_code == -1 ? kMorinusLocalMeanTime : kMorinusZoneTime);

    // Morinus's daylight-saving flag stands for one hour; the zone items carry
    // the rest of a half or a double hour.
    const double daylight_saving = DaylightSavingHours(chart.dst_code);
    const double zone = daylight_saving > 0.0 ? chart.zone - (daylight_saving - 1.0) : chart.zone;
    SetItem(numbers, MorinusItem::ZoneEast, zone < 0);
    const Sexagesimal zone_parts = SplitSexagesimal(std::fabs(zone));
    SetItem(numbers, MorinusItem::ZoneHours, zone_parts.units);
    SetItem(numbers, MorinusItem::ZoneMinutes, zone_parts.minutes);
    SetItem(numbers, MorinusItem::DaylightSaving, chart.dst_code > 0);

    SetSexagesimalItems(numbers, chart.longitude, MorinusItem::LongitudeDegrees, MorinusItem::LongitudeMinutes,
                        MorinusItem::LongitudeSeconds);
    SetItem(numbers, MorinusItem::East, chart.longitude >= 0);
    SetSexagesimalItems(numbers, chart.latitude, MorinusItem::LatitudeDegrees, MorinusItem::LatitudeMinutes,
                        MorinusItem::LatitudeSeconds);
    SetItem(numbers, MorinusItem::North, chart.latitude >= 0);
    SetItem(numbers, MorinusItem::Altitude, 100);
    return numbers;
}

// The place with its country in brackets: "Szeged (Hungary)".
template <typename Put>
void PutPlaceText(const Chart &chart, Put put)
{
    put(FieldText(chart.place));
    const std::string_view country = FieldText(chart.country);
    if (!country.empty()) {
        put(std::string_view(" ("));
        put(country);
        put(std::string_view(")"));
    }
}

char *WriteTextItem(char *out, MorinusItem item, const Chart &chart, std::string_view notes, const UpperHalf &page)
{
    out = OpenTextItem(out);
    const auto put = [&out, &page](std::string_view piece) { out = WriteEscaped(out, piece, page); };
    switch (item) {
    case MorinusItem::Name: PutOneTextName(chart, put); break;
    case MorinusItem::Place: PutPlaceText(chart, put); break;
    default: out = WriteNotesText(out, notes, page); break;
    }
    return CloseTextItem(out);
}

}  // namespace

std::string MorinusPlaceText(const Chart &chart)
{
    std::string place;
    PutPlaceText(chart, [&place](std::string_view piece) { place.append(piece); });
    return place;
}

char *ComposeMorinusChart(const Chart &chart, std::string_view notes, const UpperHalf &page, char *out)
{
    const ItemNumbers numbers = NumbersOf(chart);
    for (size_t item = 0; item < kMorinusItemCount; ++item) {
        switch (kMorinusItemKinds[item]) {
        case MorinusItemKind::Text:
            out = WriteTextItem(out, static_cast<MorinusItem>(item), chart, notes, page);
            break;
        case MorinusItemKind::Integer:
            out = WriteIntegerItem(out, numbers[item]);
            break;
        case MorinusItemKind::Flag:
            out = WriteFlagItem(out, numbers[item] != 0);
            break;
        }
    }
    return out;
}

// Charts whose names clean to the same stem are all kept: the first gets
// "stem", the next ones "stem 2", "stem 3" ... skipping any name already given
// in this export (a chart may itself be called "Anna 2"). A million charts
// give a million names, so their bytes are kept packed in large chunks and
// the sets hold views of them.
class MorinusFolderWriter::UniqueStems {
public:
    std::string Claim(const std::string &stem)
    {
        const auto given = given_.find(stem);
        if (given == given_.end()) {
            given_.insert(Keep(stem));
            return stem;
        }
        int &suffix = next_suffix_.try_emplace(*given, 2).first->second;
        std::string name;
        do {
            name = stem + ' ' + std::to_string(suffix++);
        } while (given_.count(name) != 0);
        given_.insert(Keep(name));
        return name;
    }

private:
    // Chunks double from the first size up to the largest, so a folder of a
    // few charts takes little memory and one of a million few allocations.
    static constexpr size_t kFirstChunkSize = 4 * 1024;
    static constexpr size_t kLargestChunkSize = 256 * 1024;

    std::string_view Keep(std::string_view name)
    {
        if (name.size() > room_) {
            chunk_size_ = std::min(chunk_size_ * 2, kLargestChunkSize);
            room_ = std::max(chunk_size_, name.size());
            chunks_.push_back(std::make_unique_for_overwrite<char[]>(room_));
            free_ = chunks_.back().get();
        }
        std::memcpy(free_, name.data(), name.size());
        const std::string_view kept(free_, name.size());
        free_ += name.size();
        room_ -= name.size();
        return kept;
    }

    std::vector<std::unique_ptr<char[]>> chunks_;
    size_t chunk_size_ = kFirstChunkSize / 2;
    char *free_ = nullptr;
    size_t room_ = 0;
    std::unordered_set<std::string_view> given_;
    std::unordered_map<std::string_view, int> next_suffix_;
};

MorinusFolderWriter::MorinusFolderWriter(int code_page)
    : page_(CodePageOrDefault(code_page)), stems_(std::make_unique<UniqueStems>()),
      record_(std::make_unique_for_overwrite<char[]>(kMorinusChartBufferSize))
{
}

MorinusFolderWriter::~MorinusFolderWriter() = default;

Result MorinusFolderWriter::Open(const std::string &folder)
{
    if (folder.empty())
        return Result::Failed(failure_text::kNoFileName);
    if (!files::DirectoryExists(folder.c_str())) {
        if (const Result made = files::CreateDirectory(folder.c_str()); !made)
            return made;
    }
    prefix_ = folder + files::kPathSeparator;
    return Result();
}

void MorinusFolderWriter::Write(const Chart &chart, std::string_view notes)
{
    const std::string stem =
        stems_->Claim(CleanFileName(std::string(FieldText(chart.surname)) + ' ' + std::string(FieldText(chart.forename))));
    path_.assign(prefix_).append(stem).append(".hor");
    const char *end = ComposeMorinusChart(chart, notes, page_, record_.get());
    // Each chart file still replaces its target whole, but is not synced: a
    // disk flush per chart would make an export of many thousands of charts
    // take minutes, and the charts remain in the input.
    const Result written = files::WriteWholeFile(path_.c_str(), record_.get(),
                                                 static_cast<size_t>(end - record_.get()), files::Durability::Unsynced);
    if (!written && first_failure_)
        first_failure_ = written;
}
