#include "morinus_chart.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "pickle_values.h"
#include "sexagesimal.h"

namespace {

// Morinus's chart type of an event chart, and its zone kinds.
constexpr long long kEventChart = 4;
enum ZoneKind : long long { kZoneTime = 0, kGreenwichTime = 1, kLocalMeanTime = 2, kLocalApparentTime = 3 };

// The 27 values of a chart, in file order.
struct MorinusValues {
    PickleValue name, male, chart_type, before_era, year, month, day, hour, minute, second, calendar,
        zone_kind, zone_east, zone_hours, zone_minutes, daylight_saving, place, longitude_degrees,
        longitude_minutes, longitude_seconds, east, latitude_degrees, latitude_minutes, latitude_seconds,
        north, altitude, notes;
};

bool ReadAllValues(PickleReader &reader, MorinusValues &values)
{
    PickleValue *const order[] = {
        &values.name, &values.male, &values.chart_type, &values.before_era, &values.year,
        &values.month, &values.day, &values.hour, &values.minute, &values.second, &values.calendar,
        &values.zone_kind, &values.zone_east, &values.zone_hours, &values.zone_minutes,
        &values.daylight_saving, &values.place, &values.longitude_degrees, &values.longitude_minutes,
        &values.longitude_seconds, &values.east, &values.latitude_degrees, &values.latitude_minutes,
        &values.latitude_seconds, &values.north, &values.altitude, &values.notes,
    };
    for (PickleValue *value : order) {
        if (!reader.ReadValue(*value))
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
void CopyField(char *field, int size, std::string_view text)
{
    const size_t length = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
    for (size_t at = 0; at < length; ++at)
        field[at] = text[at] == ',' ? ';' : text[at];
    field[length] = '\0';
}

// The export writes the forename, a space and the surname; "Surname, Forename"
// is the other form a name may come in.
void SplitName(std::string_view name, Chart &chart)
{
    name = TrimSpaces(name);
    std::string_view surname = name;
    std::string_view forename;
    const size_t comma = name.find(',');
    const size_t last_space = name.rfind(' ');
    if (comma != std::string_view::npos) {
        surname = TrimSpaces(name.substr(0, comma));
        forename = TrimSpaces(name.substr(comma + 1));
    } else if (last_space != std::string_view::npos) {
        surname = name.substr(last_space + 1);
        forename = TrimTrailingSpaces(name.substr(0, last_space));
    }
    CopyField(chart.surname, kChartTextSize, surname);
    CopyField(chart.forename, kChartTextSize, forename);
}

// "Szeged (Hungary)": the bracketed part at the end is the country, as the
// export writes it. Otherwise "London, GBR", as Morinus users write places:
// the country follows the last comma.
void SplitPlace(std::string_view place, Chart &chart)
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
    CopyField(chart.place, kChartTextSize, place);
    CopyField(chart.country, kChartTextSize, country);
}

// Morinus keeps line feeds; the charts' notes end their lines with CR LF. A
// line end that does not fit whole is left out.
void CopyNotes(std::string_view notes, char (&field)[kNotesSize])
{
    constexpr size_t kRoom = kNotesSize - 1;
    size_t filled = 0;
    for (size_t at = 0; at < notes.size(); ++at) {
        const bool bare_line_feed = notes[at] == '\n' && (at == 0 || notes[at - 1] != '\r');
        if (filled + (bare_line_feed ? 2 : 1) > kRoom)
            break;
        if (bare_line_feed)
            field[filled++] = '\r';
        field[filled++] = notes[at];
    }
    field[filled] = '\0';
}

bool DegreesOf(const PickleValue &degrees, const PickleValue &minutes, const PickleValue &seconds,
               const PickleValue &positive, double &angle)
{
    int32_t d = 0, m = 0, s = 0;
    bool plus = true;
    if (!IntegerOf(degrees, d) || !IntegerOf(minutes, m) || !IntegerOf(seconds, s) || !FlagOf(positive, plus))
        return false;
    angle = (d + m * kMinute + s * kSecond) * (plus ? 1.0 : -1.0);
    return true;
}

bool DecodeNumbers(const MorinusValues &values, Chart &chart)
{
    bool male = false, before_era = false, zone_east = false, daylight_saving = false;
    int32_t chart_type = 0, year = 0, hour = 0, minute = 0, second = 0, calendar = 0, zone_kind = 0;
    int32_t zone_hours = 0, zone_minutes = 0, altitude = 0;
    if (!FlagOf(values.male, male) || !IntegerOf(values.chart_type, chart_type) ||
        !FlagOf(values.before_era, before_era) || !IntegerOf(values.year, year) ||
        !IntegerOf(values.month, chart.month) || !IntegerOf(values.day, chart.day) ||
        !IntegerOf(values.hour, hour) || !IntegerOf(values.minute, minute) || !IntegerOf(values.second, second) ||
        !IntegerOf(values.calendar, calendar) || !IntegerOf(values.zone_kind, zone_kind) ||
        !FlagOf(values.zone_east, zone_east) || !IntegerOf(values.zone_hours, zone_hours) ||
        !IntegerOf(values.zone_minutes, zone_minutes) || !FlagOf(values.daylight_saving, daylight_saving) ||
        !IntegerOf(values.altitude, altitude) ||
        !DegreesOf(values.longitude_degrees, values.longitude_minutes, values.longitude_seconds, values.east,
                   chart.longitude) ||
        !DegreesOf(values.latitude_degrees, values.latitude_minutes, values.latitude_seconds, values.north,
                   chart.latitude))
        return false;
    if (calendar != 0 && calendar != 1)
        return false;
    if (before_era && year == INT32_MIN)
        return false;   // its negation has no 32-bit value

    chart.sex = chart_type == kEventChart ? 'E' : male ? 'M' : 'F';
    chart.year = before_era ? -year : year;
    chart.gregorian = calendar == 0 ? 1 : 0;
    chart.clock_time = hour + minute * kMinute + second * kSecond;
    chart.julian_day = 0.0;
    switch (zone_kind) {
    case kZoneTime:
        chart.zone = (zone_hours + zone_minutes * kMinute) * (zone_east ? -1.0 : 1.0);
        chart.dst_code = daylight_saving ? 60 : 0;
        break;
    case kGreenwichTime:
        chart.zone = 0.0;
        chart.dst_code = daylight_saving ? 60 : 0;
        break;
    case kLocalMeanTime:
    case kLocalApparentTime:   // no format of ours has apparent time
        chart.zone = LocalMeanTimeZone(chart.longitude);
        chart.dst_code = -1;
        break;
    default:
        return false;
    }
    return true;
}

}  // namespace

bool DecodeMorinusChart(const unsigned char *bytes, size_t size, const UpperHalf &page, MorinusChart &chart)
{
    PickleReader reader(bytes, size);
    MorinusValues values;
    if (!ReadAllValues(reader, values) || !DecodeNumbers(values, chart.chart))
        return false;
    chart.lost_characters = false;
    std::string text;
    if (!TextOf(values.name, page, text, chart.lost_characters))
        return false;
    SplitName(text, chart.chart);
    if (!TextOf(values.place, page, text, chart.lost_characters))
        return false;
    SplitPlace(text, chart.chart);
    if (!TextOf(values.notes, page, text, chart.lost_characters))
        return false;
    CopyNotes(text, chart.notes);
    return true;
}
