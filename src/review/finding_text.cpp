#include "finding_text.h"

#include <array>

namespace finding_text {

namespace {

struct FieldWords {
    const char *name;        // "clock time"
    const char *plural;      // "clock times"
};

constexpr std::array<FieldWords, 13> kFieldWords = {{
    {"name", "names"},
    {"sex", "sexes"},
    {"date", "dates"},
    {"calendar", "calendars"},
    {"clock time", "clock times"},
    {"zone", "zones"},
    {"daylight saving", "daylight savings"},
    {"place", "places"},
    {"country", "countries"},
    {"latitude", "latitudes"},
    {"longitude", "longitudes"},
    {"altitude", "altitudes"},
    {"notes", "notes"},
}};

struct CheckWords {
    const char *name;      // the listing's words
    const char *summary;   // after "N charts have"
};

constexpr std::array<CheckWords, kCheckKindCount> kCheckWords = {{
    {"impossible date", "an impossible date or month"},
    {"clock time past 24:00", "a clock time of 24:00 or later"},
    {"Gregorian date before 15 October 1582", "a Gregorian date before 15 October 1582 (perhaps a Julian one)"},
    {"zone far from the longitude", "a zone more than 3 h 30 min from their longitude's mean time"},
    {"latitude beyond 90", "a latitude beyond 90 degrees"},
    {"longitude beyond 180", "a longitude beyond 180 degrees"},
    {"empty name", "an empty name"},
    {"coordinates 0, 0", "the coordinates 0, 0 (perhaps no place)"},
    {"zone only of a place within 10 km", "a zone that only a place within about 10 km used then"},
    {"zone not used at the place", "a zone not used at or near the place at that moment"},
    {"clock time in a skipped hour", "a clock time in an hour that the clocks skipped"},
    {"clock time in a repeated hour", "a clock time in an hour that the clocks went through twice"},
    {"zone not checked", "a zone not checked against the time-zone database"},
    {"zone beyond 14 hours", "a zone of more than 14 hours (no zone has one)"},
}};

const FieldWords &WordsOf(ChartField field)
{
    return kFieldWords[static_cast<size_t>(field)];
}

std::string Quoted(const std::string &text)
{
    return "'" + text + "'";
}

std::string Plural(long long count, const char *one, const char *many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

}  // namespace

const char *FieldName(ChartField field)
{
    return WordsOf(field).name;
}

const char *CheckName(CheckKind kind)
{
    return kCheckWords[static_cast<size_t>(kind)].name;
}

std::string SummaryLine(const std::string &target_name, FindingKind kind, ChartField field, int detail,
                        long long count)
{
    const FieldWords &words = WordsOf(field);
    switch (kind) {
    case FindingKind::NotKept:
        return target_name + ": " + Plural(count, "chart", "charts") + " lost " + (count == 1 ? "its " : "their ") +
               words.name;
    case FindingKind::Cut:
        return target_name + ": " + Plural(count, words.name, words.plural) + (count == 1 ? " was" : " were") +
               " cut to " + std::to_string(detail) + " characters";
    case FindingKind::LetterReplaced:
        return target_name + ": " + Plural(count, words.name, words.plural) + (count == 1 ? " has" : " have") +
               " letters written as '?'";
    case FindingKind::Changed:
        return target_name + ": " + Plural(count, words.name, words.plural) + (count == 1 ? " was" : " were") +
               " written otherwise";
    case FindingKind::Check:
        return "Check: " + Plural(count, "chart has ", "charts have ") +
               kCheckWords[static_cast<size_t>(detail)].summary;
    case FindingKind::Duplicate:
        return "Duplicates: " + Plural(count, "chart", "charts") +
               (detail ? " left out as written before" : " written before into the same output, written again");
    case FindingKind::PossibleDuplicate:
        return "Duplicates: " + Plural(count, "chart has", "charts have") +
               " the name and date of an earlier chart, with another moment or place";
    case FindingKind::ZoneAgrees:
        return "Zones: " + Plural(count, "chart states", "charts state") +
               " the offset that the time-zone database gives its place";
    case FindingKind::ZoneFixed:
        return "Zones: " + Plural(count, "chart was", "charts were") +
               " written with the zone and daylight saving of the place";
    }
    return {};
}

std::string NotKept(ChartField field, const std::string &before, const std::string &target_name)
{
    if (field == ChartField::Altitude)
        return "altitude " + before + " m not kept: only Morinus files have one";
    return std::string(FieldName(field)) + " not kept: " + target_name +
           (field == ChartField::Notes ? " has no notes" : " has none");
}

std::string Cut(ChartField field, int kept, const std::string &before, const std::string &after)
{
    return std::string(FieldName(field)) + " cut to " + std::to_string(kept) + " characters: " + Quoted(before) +
           " \u2192 " + Quoted(after);
}

std::string LetterReplaced(const std::string &letters, int code_page)
{
    return Quoted(letters) + " written as '?': code page " + std::to_string(code_page) +
           " has no such letter";
}

std::string Changed(ChartField field, const std::string &before, const std::string &after)
{
    return std::string(FieldName(field)) + ' ' + before + " written as " + after;
}

std::string SameDayInTheOtherCalendar(const std::string &before, const std::string &after)
{
    return "date " + before + " written as " + after + ", the same day";
}

std::string DuplicateOf(const std::string &earlier, bool certain)
{
    return (certain ? "duplicate of " : "possible duplicate of ") + earlier;
}

std::string ZoneUsed(const std::string &zone, const std::string &offset, const std::string &stated)
{
    return zone + " used " + offset + " at that moment; the chart states " + stated;
}

std::string LocalMeanTimeKept(int year, const std::string &zone, const std::string &abbreviation)
{
    return "local mean time in " + std::to_string(year) + "; " + zone + " kept " + abbreviation;
}

std::string ZoneOfNearbyPlace(const std::string &nearby, const std::string &offset, const std::string &at_place,
                              const std::string &offset_at_place)
{
    return "only " + nearby + ", within about 10 km, used " + offset + " then; " + at_place + " at the place used " +
           offset_at_place;
}

std::string ClockTimeSkipped(const std::string &clock_time, const std::string &zone, const std::string &date,
                             const std::string &before, const std::string &after)
{
    return clock_time + " did not exist in " + zone + " on " + date + ": the clocks went from " + before + " to " +
           after;
}

std::string ClockTimeRepeated(const std::string &clock_time, const std::string &zone, const std::string &date,
                              const std::string &first, const std::string &second)
{
    return clock_time + " came twice in " + zone + " on " + date + ", at " + first + " and at " + second;
}

std::string ZoneNotChecked(ZoneUnchecked why, const std::string &zone)
{
    switch (why) {
    case ZoneUnchecked::Before1900: return "zone not checked: the date is before 1900";
    case ZoneUnchecked::NoPlace: return "zone not checked: the chart has no place (coordinates 0, 0 or beyond range)";
    case ZoneUnchecked::NoZoneAtPlace: return "zone not checked: no zone on land at the place";
    case ZoneUnchecked::NoHistory:
        return "zone not checked: the time-zone database has no history for " + zone + " then";
    case ZoneUnchecked::ZoneBeyondRange: return "zone not checked: the zone lies beyond 14 hours";
    case ZoneUnchecked::DoubtfulMoment:
    case ZoneUnchecked::None: break;
    }
    return "zone not checked: the date or clock time is doubtful";
}

std::string ZoneFixed(const std::string &zone, const std::string &before, const std::string &after)
{
    return "zone set from " + zone + ": " + before + " \u2192 " + after;
}

std::string Check(CheckKind kind, const std::string &value)
{
    return value.empty() ? std::string(CheckName(kind)) : std::string(CheckName(kind)) + ": " + value;
}

}  // namespace finding_text
