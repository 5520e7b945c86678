// Morinus chart files: one file per stored record, 27 values in pickle
// protocol 0, the form in which Morinus saves its charts.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "aaf.h"
#include "code_page.h"
#include "export_text.h"
#include "file_layer.h"
#include "number_text.h"
#include "sexagesimal.h"

namespace {

// Every byte of a text item may grow to six ("\u005c"): the name (two fields
// and a space), the place with its country, the notes, and 24 numbers of at
// most 14 bytes each.
constexpr int kEscapedGrowth = 6;
static_assert(kHorRecordBufferSize >=
              kEscapedGrowth * (2 * kChartTextSize + 2 * kChartTextSize + kNotesSize) + 24 * 14 + 64);

// Morinus's zone kinds (1 and 3 are Greenwich and local apparent time).
constexpr int kMorinusZoneTime = 0;
constexpr int kMorinusLocalMeanTime = 2;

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

char *WriteSexagesimalItems(char *out, const Sexagesimal &parts, bool with_seconds)
{
    out = WriteIntegerItem(out, parts.units);
    out = WriteIntegerItem(out, parts.minutes);
    if (with_seconds)
        out = WriteIntegerItem(out, parts.seconds);
    return out;
}

// Morinus shows the notes as one text: every line break becomes the escape of
// a line feed, and commas become semicolons.
char *WriteNotesText(char *out, std::string_view notes, const UpperHalf &page)
{
    for (size_t i = 0; i < notes.size(); ++i) {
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

char *ComposeHorRecord(AAF &chart, char *out)
{
    const UpperHalf *chosen = CodePageUpperHalf(chart.code_page);
    const UpperHalf &page = chosen ? *chosen : *CodePageUpperHalf(kDefaultCodePage);
    out = OpenTextItem(out);
    const std::string_view forename = FieldText(chart.forename);
    if (!forename.empty()) {
        out = WriteEscaped(out, ShownForename(forename), page);
        *out++ = ' ';
    }
    out = WriteEscaped(out, FieldText(chart.surname), page);
    out = CloseTextItem(out);

    out = WriteFlagItem(out, chart.sex != 'F');
    out = WriteIntegerItem(out, chart.sex == 'E' ? 4 : 0);

    ReplaceZeroDate(chart);
    // The year in plain decimal like every integer: Python reads leading zeros
    // as octal or not at all.
    const long long year = chart.year;
    out = WriteFlagItem(out, year < 0);
    out = WriteIntegerItem(out, year < 0 ? -year : year);
    out = WriteIntegerItem(out, chart.month);
    out = WriteIntegerItem(out, chart.day);

    out = WriteSexagesimalItems(out, SplitSexagesimal(std::fabs(chart.clock_time)), true);
    out = WriteIntegerItem(out, chart.gregorian ? 0 : 1);
    // The zone kind: Morinus takes local mean time from the longitude.
    out = WriteIntegerItem(out, chart.dst_code == -1 ? kMorinusLocalMeanTime : kMorinusZoneTime);

    // Morinus's daylight-saving flag stands for one hour; the zone items carry
    // the rest of a half or a double hour.
    const double daylight_saving = DaylightSavingHours(chart.dst_code);
    const double zone = daylight_saving > 0.0 ? chart.zone - (daylight_saving - 1.0) : chart.zone;
    out = WriteFlagItem(out, zone < 0);
    out = WriteSexagesimalItems(out, SplitSexagesimal(std::fabs(zone)), false);
    out = WriteFlagItem(out, chart.dst_code > 0);

    out = OpenTextItem(out);
    out = WriteEscaped(out, FieldText(chart.place), page);
    const std::string_view country = FieldText(chart.country);
    if (!country.empty()) {
        *out++ = ' ';
        *out++ = '(';
        out = WriteEscaped(out, country, page);
        *out++ = ')';
    }
    out = CloseTextItem(out);

    out = WriteSexagesimalItems(out, SplitSexagesimal(std::fabs(chart.longitude)), true);
    out = WriteFlagItem(out, chart.longitude >= 0);
    out = WriteSexagesimalItems(out, SplitSexagesimal(std::fabs(chart.latitude)), true);
    out = WriteFlagItem(out, chart.latitude >= 0);
    out = WriteIntegerItem(out, 100);

    out = OpenTextItem(out);
    out = WriteNotesText(out, FieldText(chart.notes), page);
    return CloseTextItem(out);
}

// Charts whose names clean to the same stem are all kept: the first gets
// "stem", the next ones "stem 2", "stem 3" ... skipping any name already given
// in this export (a chart may itself be called "Anna 2"). A million charts
// give a million names, so their bytes are kept packed in large chunks and
// the sets hold views of them.
class UniqueStems {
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

}  // namespace

char *AAF::FormatHorRecord(char *buffer)
{
    if (!buffer)
        return nullptr;
    *ComposeHorRecord(*this, buffer) = '\0';
    return buffer;
}

bool AAF::SaveHor(const char *folder)
{
    if (!cursor)
        return Report(Result::Failed(failure_text::kNoCharts));
    if (!folder || !*folder)
        return Report(Result::Failed(failure_text::kNoFileName));
    if (!files::DirectoryExists(folder) && !Report(files::CreateDirectory(folder)))
        return false;

    const std::string prefix = std::string(folder) + files::kPathSeparator;
    UniqueStems stems;
    std::string path;
    char record[kHorRecordBufferSize];
    Result first_failure;
    Rewind();
    do {
        ParseRecord();
        const std::string stem =
            stems.Claim(CleanFileName(std::string(FieldText(surname)) + ' ' + std::string(FieldText(forename))));
        path.assign(prefix).append(stem).append(".hor");
        const char *end = ComposeHorRecord(*this, record);
        // Each chart file still replaces its target whole, but is not synced:
        // a disk flush per chart would make an export of many thousands of
        // charts take minutes, and the charts remain in the input. A chart
        // that cannot be written is passed over; the export goes on and
        // fails with the first reason.
        const Result written =
            files::WriteWholeFile(path.c_str(), record, static_cast<size_t>(end - record), files::Durability::Unsynced);
        if (!written && first_failure)
            first_failure = written;
    } while (NextRecord());
    return Report(first_failure);
}
