#include "morinus_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "files.h"
#include "encodings.h"
#include "morinus_items.h"
#include "pickle_values.h"
#include "chart.h"

namespace {

using MorinusValues = std::array<PickleValue, kMorinusItemCount>;
// The integer and flag items as numbers (a flag as 0 or 1), by item.
using MorinusNumbers = std::array<int32_t, kMorinusItemCount>;

bool ReadAllValues(PickleReader &reader, MorinusValues &values)
{
    for (PickleValue &value : values) {
        if (!reader.ReadValue(value))
            return false;
    }
    return true;
}

// An integer item: a boolean or integer within 32 bits, or a finite float
// truncated toward zero.
bool IntegerOf(const PickleValue &value, int32_t &integer)
{
    double number = 0.0;
    switch (value.kind) {
    case PickleValue::Kind::Boolean:
    case PickleValue::Kind::Integer:
        number = static_cast<double>(value.integer);
        break;
    case PickleValue::Kind::Float:
        if (!std::isfinite(value.number))
            return false;
        number = std::trunc(value.number);
        break;
    default:
        return false;
    }
    if (number < INT32_MIN || number > INT32_MAX)
        return false;
    integer = static_cast<int32_t>(number);
    return true;
}

// A flag item: any integer item, true when not zero.
bool FlagOf(const PickleValue &value, bool &flag)
{
    int32_t integer = 0;
    if (value.kind == PickleValue::Kind::Float) {
        if (!std::isfinite(value.number))
            return false;
        flag = value.number != 0.0;
        return true;
    }
    if (!IntegerOf(value, integer))
        return false;
    flag = integer != 0;
    return true;
}

// A text item in the code page's bytes: a Unicode text character by
// character, "?" for one the page cannot hold; a byte string (older Morinus
// files) as the bytes it holds.
bool TextOf(const PickleValue &value, const UpperHalf &page, std::string &text, bool &lost_characters)
{
    lost_characters = false;
    if (value.kind != PickleValue::Kind::Unicode && value.kind != PickleValue::Kind::Bytes)
        return false;
    text.clear();
    text.reserve(value.text->size());
    for (const char32_t character : *value.text) {
        const int byte = value.kind == PickleValue::Kind::Bytes ? static_cast<int>(character) : ByteOf(page, character);
        if (byte < 0)
            lost_characters = true;
        text.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return true;
}

// Notes the characters of `characters`, part of a Unicode text item, that
// the page cannot hold; nothing when it can hold them all.
void NoteLosses(std::u32string_view characters, const UpperHalf &page, ChartField about, ChartReadNotes &notes)
{
    TextLoss loss{about, {}, {}};
    for (const char32_t character : characters) {
        if (ByteOf(page, character) < 0)
            loss.letters.push_back(character);
    }
    if (loss.letters.empty())
        return;
    for (const char32_t character : characters)
        AppendUtf8(loss.original, character);
    notes.text_losses.push_back(std::move(loss));
}

std::string_view TrimSpaces(std::string_view text)
{
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

std::string_view TrimTrailingSpaces(std::string_view text)
{
    const size_t last = text.find_last_not_of(' ');
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// Copies a name, place or country into its field. A comma would split the
// AAF and QCK fields it is written into, so it becomes ";".
void CopyField(char (&field)[kChartTextSize], std::string_view text)
{
    const size_t length = CopyTextField(field, text);
    std::replace(field, field + length, ',', ';');
}

bool IsGenerationalSuffix(std::string_view word)
{
    for (const std::string_view suffix : {"Jr.", "Jr", "Sr.", "Sr", "II", "III", "IV"}) {
        if (word == suffix)
            return true;
    }
    return false;
}

// The export writes the forename, a space and the surname; "Surname, Forename"
// is the other form a name may come in. A generational suffix ends the
// surname it belongs to ("Alexander Vanderbilt-Montgomery III"), so the name
// splits before the word it follows.
void SplitName(std::string_view name, Chart &chart)
{
    name = TrimSpaces(name);
    std::string_view surname = name;
    std::string_view forename;
    const size_t comma = name.find(',');
    size_t last_space = name.rfind(' ');
    if (last_space != std::string_view::npos && IsGenerationalSuffix(name.substr(last_space + 1)))
        last_space = TrimTrailingSpaces(name.substr(0, last_space)).rfind(' ');
    if (comma != std::string_view::npos) {
        surname = TrimSpaces(name.substr(0, comma));
        forename = TrimSpaces(name.substr(comma + 1));
    } else if (last_space != std::string_view::npos) {
        surname = name.substr(last_space + 1);
        forename = TrimTrailingSpaces(name.substr(0, last_space));
    }
    CopyField(chart.surname, surname);
    CopyField(chart.forename, forename);
}

struct PlaceParts {
    std::string_view place;
    std::string_view country;
};

// "Szeged (Hungary)": the bracketed part at the end is the country, as the
// export writes it. Otherwise "London, GBR", as Morinus users write places:
// the country follows the last comma. Returns both parts, as views into
// `place`.
PlaceParts SplitPlace(std::string_view place, Chart &chart)
{
    std::string_view country;
    bool bracketed = false;
    if (!place.empty() && place.back() == ')') {
        int depth = 0;
        for (size_t at = place.size(); at-- > 0;) {
            depth += place[at] == ')' ? 1 : place[at] == '(' ? -1 : 0;
            if (depth == 0) {
                country = place.substr(at + 1, place.size() - at - 2);
                place = TrimTrailingSpaces(place.substr(0, at));
                bracketed = true;
                break;
            }
        }
    }
    if (const size_t comma = place.rfind(','); !bracketed && comma != std::string_view::npos) {
        country = TrimSpaces(place.substr(comma + 1));
        place = TrimTrailingSpaces(place.substr(0, comma));
    }
    CopyField(chart.place, place);
    CopyField(chart.country, country);
    return {place, country};
}

// Morinus keeps line feeds; the charts' notes end their lines with CR LF, and
// a line that does not begin with "#", an empty one too, takes the comment
// tag. The notes end before a line whose line end and tag do not fit whole.
void CopyNotes(std::string_view notes, char (&field)[kNotesSize])
{
    constexpr size_t kRoom = kNotesSize - 1;
    constexpr std::string_view kLineEnd = "\r\n";
    size_t filled = 0;
    const auto put = [&](std::string_view bytes) {
        std::memcpy(field + filled, bytes.data(), bytes.size());
        filled += bytes.size();
    };
    for (size_t line_start = 0; !notes.empty();) {
        const size_t line_feed = notes.find('\n', line_start);
        const bool last = line_feed == std::string_view::npos;
        std::string_view line = notes.substr(line_start, last ? std::string_view::npos : line_feed - line_start);
        if (!last && line.ends_with('\r'))
            line.remove_suffix(1);
        const bool after_a_line = line_start > 0;
        const bool tagged = !line.starts_with('#');
        if ((after_a_line ? kLineEnd.size() : 0) + (tagged ? kCommentTag.size() : 0) > kRoom - filled)
            break;
        if (after_a_line)
            put(kLineEnd);
        if (tagged)
            put(kCommentTag);
        put(line.substr(0, kRoom - filled));
        if (last || filled == kRoom)
            break;
        line_start = line_feed + 1;
    }
    field[filled] = '\0';
}

// Each integer and flag item of its kind; false when one is not.
bool DecodeItemNumbers(const MorinusValues &values, MorinusNumbers &numbers)
{
    for (size_t item = 0; item < kMorinusItemCount; ++item) {
        bool flag = false;
        switch (kMorinusItemKinds[item]) {
        case MorinusItemKind::Integer:
            if (!IntegerOf(values[item], numbers[item]))
                return false;
            break;
        case MorinusItemKind::Flag:
            if (!FlagOf(values[item], flag))
                return false;
            numbers[item] = flag ? 1 : 0;
            break;
        case MorinusItemKind::Text:
            break;
        }
    }
    return true;
}

int32_t NumberOf(const MorinusNumbers &numbers, MorinusItem item)
{
    return numbers[static_cast<size_t>(item)];
}

double DegreesOf(const MorinusNumbers &numbers, MorinusItem degrees, MorinusItem minutes, MorinusItem seconds,
                 MorinusItem positive)
{
    return (NumberOf(numbers, degrees) + NumberOf(numbers, minutes) * kMinute + NumberOf(numbers, seconds) * kSecond) *
           (NumberOf(numbers, positive) != 0 ? 1.0 : -1.0);
}

bool DecodeNumbers(const MorinusValues &values, Chart &chart)
{
    MorinusNumbers numbers{};
    if (!DecodeItemNumbers(values, numbers))
        return false;
    const auto number = [&](MorinusItem item) { return NumberOf(numbers, item); };
    const int32_t calendar = number(MorinusItem::Calendar);
    const bool before_era = number(MorinusItem::BeforeEra) != 0;
    const int32_t year = number(MorinusItem::Year);
    if (calendar != 0 && calendar != 1)
        return false;
    if (before_era && year == INT32_MIN)
        return false;   // its negation has no 32-bit value

    chart.longitude = DegreesOf(numbers, MorinusItem::LongitudeDegrees, MorinusItem::LongitudeMinutes,
                                MorinusItem::LongitudeSeconds, MorinusItem::East);
    chart.latitude = DegreesOf(numbers, MorinusItem::LatitudeDegrees, MorinusItem::LatitudeMinutes,
                               MorinusItem::LatitudeSeconds, MorinusItem::North);
    chart.sex = number(MorinusItem::ChartType) == kMorinusEventChart ? 'E'
                : number(MorinusItem::Male) != 0                     ? 'M'
                                                                      : 'F';
    chart.year = before_era ? -year : year;
    chart.month = number(MorinusItem::Month);
    chart.day = number(MorinusItem::Day);
    chart.gregorian = calendar == 0 ? 1 : 0;
    chart.clock_time =
        number(MorinusItem::Hour) + number(MorinusItem::Minute) * kMinute + number(MorinusItem::Second) * kSecond;
    chart.julian_day = 0.0;
    const bool daylight_saving = number(MorinusItem::DaylightSaving) != 0;
    switch (number(MorinusItem::ZoneKind)) {
    case kMorinusZoneTime:
        chart.zone = (number(MorinusItem::ZoneHours) + number(MorinusItem::ZoneMinutes) * kMinute) *
                     (number(MorinusItem::ZoneEast) != 0 ? -1.0 : 1.0);
        chart.dst_code = daylight_saving ? 60 : 0;
        break;
    case kMorinusGreenwichTime:
        chart.zone = 0.0;
        chart.dst_code = daylight_saving ? 60 : 0;
        break;
    case kMorinusLocalMeanTime:
    case kMorinusLocalApparentTime:   // no format of ours has apparent time
        chart.zone = LocalMeanTimeZone(chart.longitude);
        chart.dst_code = -1;
        break;
    default:
        return false;
    }
    return true;
}

// A text item of nothing but blanks, or none at all.
bool IsBlankText(const PickleValue &value)
{
    return (value.kind == PickleValue::Kind::Unicode || value.kind == PickleValue::Kind::Bytes) && value.text &&
           std::all_of(value.text->begin(), value.text->end(), [](char32_t character) { return character <= U' '; });
}

// The name of the file at `path` without its extension ".hor", as Morinus
// shows a chart without a name.
std::string ShownFileName(const std::string &path)
{
    std::string name = EntryFileName(path);
    if (name.size() > 4 && LowerAscii(name.substr(name.size() - 4)) == ".hor")
        name.resize(name.size() - 4);
    return name;
}

// A Unicode item of a UTF-8 text; a byte that starts no sequence stands for
// the replacement character.
PickleValue UnicodeItemOf(std::string_view utf8)
{
    auto characters = std::make_shared<std::u32string>();
    for (size_t at = 0; at < utf8.size();) {
        const Utf8Sequence sequence =
            ReadUtf8Sequence(reinterpret_cast<const unsigned char *>(utf8.data()) + at, utf8.size() - at, false);
        characters->push_back(sequence.length > 0 ? sequence.character : kReplacementCharacter);
        at += sequence.length > 0 ? sequence.length : 1;
    }
    PickleValue value;
    value.kind = PickleValue::Kind::Unicode;
    value.text = std::move(characters);
    return value;
}

}  // namespace

bool DecodeMorinusChart(const unsigned char *bytes, size_t size, const UpperHalf &page, MorinusChart &chart,
                        const std::string &path, MorinusItemTexts *texts)
{
    PickleReader reader(bytes, size);
    MorinusValues values;
    if (!ReadAllValues(reader, values) || !DecodeNumbers(values, chart.chart))
        return false;
    // Morinus shows a chart without a name by its file's, and many charts
    // carry their name only there ("Venus EF1.hor").
    PickleValue &name = values[static_cast<size_t>(MorinusItem::Name)];
    if (!path.empty() && IsBlankText(name))
        name = UnicodeItemOf(ShownFileName(path));
    ChartReadNotes &notes = chart.read_notes;
    notes.Clear();
    int32_t altitude = 0;
    IntegerOf(values[static_cast<size_t>(MorinusItem::Altitude)], altitude);
    // Morinus writes 0 for a chart whose altitude is not known.
    notes.has_altitude = altitude != 0;
    notes.altitude_metres = altitude;

    std::string text;
    bool lost = false;
    const auto text_of = [&](MorinusItem item) {
        return TextOf(values[static_cast<size_t>(item)], page, text, lost);
    };
    // Each character is one byte of `text`, so a part of it is the same part
    // of the item's characters.
    const auto note_losses = [&](MorinusItem item, std::string_view part, ChartField about) {
        if (!lost || part.empty())
            return;
        const std::u32string_view characters = *values[static_cast<size_t>(item)].text;
        NoteLosses(characters.substr(static_cast<size_t>(part.data() - text.data()), part.size()), page, about, notes);
    };
    if (!text_of(MorinusItem::Name))
        return false;
    if (texts)
        texts->name = text;
    SplitName(text, chart.chart);
    note_losses(MorinusItem::Name, text, ChartField::Name);
    if (!text_of(MorinusItem::Place))
        return false;
    if (texts)
        texts->place = text;
    const PlaceParts parts = SplitPlace(text, chart.chart);
    note_losses(MorinusItem::Place, parts.place, ChartField::Place);
    note_losses(MorinusItem::Place, parts.country, ChartField::Country);
    if (!text_of(MorinusItem::Notes))
        return false;
    CopyNotes(text, chart.notes);
    note_losses(MorinusItem::Notes, text, ChartField::Notes);
    return true;
}
