/*
 * Puts findings into English: the names of fields and checks, the summary line for a number of
 * charts, and the texts about a single chart. Nothing is kept between calls, and offsets, dates
 * and coordinates arrive as finished strings, so a function only chooses and joins words. Some
 * results are whole texts; others begin with "; " or " (" and continue a sentence, and those are
 * empty when there is nothing to add. The two tables at the top are read by enumeration value, so
 * their order is bound to ChartField and CheckKind.
 */
#include "finding_text.h"

#include <array>

#include "user_texts.h"

namespace finding_text {

namespace {

// Indexed by the value of ChartField, so the order must follow that enumeration. A name too many
// does not compile, but one too few leaves a null pointer at the end, which must not reach a
// std::string.
constexpr std::array<const char *, 13> kFieldNames = {
    "name", "sex", "date", "calendar", "clock time", "zone", "daylight saving",
    "place", "country", "latitude", "longitude", "altitude", "notes",
};

struct CheckWords {
    const char *name;      // the listing's words
    const char *summary;   // after "N charts have"
};

// One row for each CheckKind, in its order. A row left out would compile as two null pointers and
// shift nothing but the end, so a new kind needs its row at the matching position. A null summary
// is allowed only where SummaryLine words the kind itself.
constexpr std::array<CheckWords, kCheckKindCount> kCheckWords = {{
    {"impossible date", "an impossible date or month"},
    {"clock time past 24:00", "a clock time of 24:00 or later"},
    {"Gregorian date before 15 October 1582", "a Gregorian date before 15 October 1582 (perhaps a Julian one)"},
    {"zone far from the longitude", "a zone more than 3 h 30 min from the mean time of the longitude"},
    {"latitude beyond 90", "a latitude beyond 90 degrees"},
    {"longitude beyond 180", "a longitude beyond 180 degrees"},
    {"empty name", "an empty name"},
    {"coordinates 0, 0", "the coordinates 0, 0 (perhaps no place)"},
    {"zone only of a place within 10 km", "a zone that only a place within about 10 km used then"},
    {"zone not used at the place", "a zone not used at or near the place at that moment"},
    {"clock time in a skipped hour", "a clock time in an hour that the clocks skipped"},
    {"clock time in a repeated hour", "a clock time in an hour that the clocks went through twice"},
    {"zone not checked", nullptr},   // information, not a check: in the zones' lines
    {"differs from the zone's main city", nullptr},   // information too
    {"stated in universal time?", "UTC+00:00, which no zone at or near the place used then (perhaps universal time)"},
    {"zone beyond 14 hours", "a zone of more than 14 hours (no zone has one)"},
}};

// How a value held in another form is held, after "N charts have".
const char *HeldFormWords(int form)
{
    // The number is the detail of an OtherForm finding. One outside the enumeration gives an empty
    // text rather than null, since the caller appends the result to a string.
    switch (static_cast<HeldForm>(form)) {
    case HeldForm::SavingInZone: return "daylight saving folded into the zone";
    case HeldForm::MeanTimeAsZone: return "local mean time written as a zone of the same offset";
    }
    return "";
}

std::string Quoted(const std::string &text)
{
    return "'" + text + "'";
}

}  // namespace

const char *FieldName(ChartField field)
{
    // There is no range check: the field must be one that the table names.
    return kFieldNames[static_cast<size_t>(field)];
}

const char *CheckName(CheckKind kind)
{
    return kCheckWords[static_cast<size_t>(kind)].name;
}

// What `detail` means depends on the kind: the characters kept for Cut, a HeldForm for OtherForm,
// a CheckKind for Check, and for Duplicate whether the charts were left out. The other kinds
// ignore it. `field` counts only for the kinds that name a field, and `target_name` only for
// losses and changes in the target.
std::string SummaryLine(const std::string &target_name, FindingKind kind, ChartField field, int detail,
                        long long count)
{
    using message_text::Counted;
    // Only exactly 1 takes the singular, so a count of 0 reads as a plural in the verbs and
    // pronouns too.
    const bool one = count == 1;
    const std::string charts = Counted(count, "chart", "charts");
    const std::string lost = target_name + ": " + charts + (one ? " lost its " : " lost their ");
    const std::string had = target_name + ": " + charts + (one ? " had its " : " had their ");
    const std::string has = (one ? " has " : " have ");
    const std::string field_name = FieldName(field);
    switch (kind) {
    case FindingKind::NotKept:
        return lost + field_name;
    case FindingKind::Cut:
        return had + field_name + " cut to " + Counted(detail, "character", "characters");
    case FindingKind::LetterReplaced:
        return target_name + ": " + charts + " had letters of " + (one ? "its " : "their ") + field_name +
               " written as '?'";
    case FindingKind::Changed:
        // A zone that kept its moment is held in another form.
        if (field == ChartField::Zone)
            return had + "zone written with another offset";
        return had + field_name + " changed";
    case FindingKind::OtherForm:
        return target_name + ": " + charts + has + HeldFormWords(detail) + "; the moment is kept";
    case FindingKind::Check:
        // This kind and the next have no summary in kCheckWords, so they must be caught before the
        // table is read below; appending their null pointer would be undefined behaviour.
        if (detail == static_cast<int>(CheckKind::ZoneNotChecked))
            return "Zones: " + charts + (one ? " was" : " were") + " not checked against the time-zone database";
        if (detail == static_cast<int>(CheckKind::ZoneDiffersFromMainCity))
            return "Zones: " + charts + (one ? " states an offset" : " state offsets") +
                   " that part of the zone used then, not the zone's main city whose history the time-zone "
                   "database gives";
        return "Check: " + charts + has + kCheckWords[static_cast<size_t>(detail)].summary;
    case FindingKind::Duplicate:
        return "Duplicates: " + charts +
               (detail ? " left out as written before" : " written before into the same output, written again");
    // `detail` is not read here: DuplicateReview::LeftOut holds only for a certain duplicate, so a
    // possible one is written in any case.
    case FindingKind::PossibleDuplicate:
        return "Duplicates: " + charts + has + "the name and date of an earlier chart, with another moment or place";
    case FindingKind::ZoneAgrees:
        return "Zones: " + charts +
               (one ? " states the offset that the time-zone database gives its place"
                    : " state the offsets that the time-zone database gives their places");
    case FindingKind::ZoneFixed:
        return "Zones: " + charts +
               (one ? " was written with the zone and daylight saving of its place"
                    : " were written with the zones and daylight saving of their places");
    }
    // Reached only by a value outside the kinds above, since each case returns.
    return {};
}

std::string NotKept(ChartField field, const std::string &before, const std::string &target_name)
{
    // Only the altitude shows the value that was lost; for the other fields `before` goes unused.
    if (field == ChartField::Altitude)
        return "altitude " + before + " m not kept: only Morinus files have one";
    return std::string(FieldName(field)) + " not kept: " + target_name +
           (field == ChartField::Notes ? " has no notes" : " has none");
}

// NotKept says that the target lacks the field; here it lacks only a code for this one value, so
// the value is quoted.
std::string SexNotKept(const std::string &before, const std::string &target_name)
{
    return "sex " + Quoted(before) + " not kept: " + target_name + " has no code for it";
}

std::string WrittenEmpty(ChartField field)
{
    return std::string(FieldName(field)) + " not kept: written empty";
}

// `kept` is taken from the caller rather than measured from `after`: in UTF-8 a letter such as é
// takes two bytes, so the size of the string could exceed its number of characters. With 3,
// "Maria" and "Mar", the text ends in 'Maria' → 'Mar'.
std::string Cut(ChartField field, int kept, const std::string &before, const std::string &after)
{
    return std::string(FieldName(field)) + " cut to " + message_text::Counted(kept, "character", "characters") +
           ": " + Quoted(before) + " \u2192 " + Quoted(after);
}

std::string LetterReplaced(const std::string &letters, int code_page)
{
    return Quoted(letters) + " written as '?': code page " + std::to_string(code_page) +
           " has no such letter";
}

// The values go in bare, as suits numbers and dates: "latitude 48.1 written as 48.2". Names and
// notes go through TextChanged, which adds the quotes.
std::string Changed(ChartField field, const std::string &before, const std::string &after)
{
    return std::string(FieldName(field)) + ' ' + before + " written as " + after;
}

// That the two dates are one day is the caller's to establish; nothing is converted here. The
// Julian 5 October 1582 and the Gregorian 15 October 1582 are such a pair.
std::string SameDayInTheOtherCalendar(const std::string &before, const std::string &after)
{
    return "date " + before + " written as " + after + ", the same day";
}

std::string TextChanged(ChartField field, const std::string &before, const std::string &after)
{
    return Changed(field, Quoted(before), Quoted(after));
}

// `left_out_texts` is a phrase such as "notes 'from a letter'", and an empty one drops the whole
// clause. `earlier` can appear twice: "duplicate of record 5 of X; left out with notes 'from a
// letter', which record 5 of X does not hold".
std::string DuplicateOf(const std::string &earlier, bool certain, const std::string &left_out_texts)
{
    std::string text = (certain ? "duplicate of " : "possible duplicate of ") + earlier;
    if (!left_out_texts.empty())
        text += "; left out with " + left_out_texts + ", which " + earlier + " does not hold";
    return text;
}

// Gives the kind of phrase that DuplicateOf takes as its `left_out_texts`.
std::string FieldWithText(ChartField field, const std::string &text)
{
    return std::string(FieldName(field)) + ' ' + Quoted(text);
}

// The record number is printed as it comes, so it must already be counted the way a reader
// expects.
std::string RecordOf(int record, const std::string &input)
{
    return "record " + std::to_string(record) + " of " + input;
}

std::string ChartFileIn(const std::string &file_name, const std::string &folder)
{
    return file_name + " in " + folder;
}

std::string ZoneUsed(const std::string &zone, const std::string &offset, const std::string &stated)
{
    return zone + " used " + offset + " at that moment; the chart states " + stated;
}

// With A and B at the place and C within reach, the result is " (also at the place: A, B; within
// about 10 km: C)". With both lists empty it is empty, so it can be appended without a test.
std::string OtherZonesUsed(const std::vector<std::string> &at_place, const std::vector<std::string> &within_reach)
{
    std::string text;
    const auto add = [&text](const std::vector<std::string> &zones, const char *where) {
        if (zones.empty())
            return;
        // Whichever list is the first with an entry opens the bracket, so the nearby zones alone
        // still read correctly.
        text += text.empty() ? " (" : "; ";
        text += where;
        for (size_t i = 0; i < zones.size(); ++i)
            text += (i == 0 ? " " : ", ") + zones[i];
    };
    add(at_place, "also at the place:");
    add(within_reach, "within about 10 km:");
    // The bracket is closed only if a list opened it.
    return text.empty() ? text : text + ")";
}

std::string FlagExplained(FlagExplanation explanation)
{
    // LocalMeanTime adds no words, just like None. Both are listed instead of left to a default,
    // so that a compiler can warn when a new explanation has no case.
    switch (explanation) {
    case FlagExplanation::OtherSeason: return "; summer time forgotten or added";
    case FlagExplanation::SignTurned: return "; its sign turned";
    case FlagExplanation::LocalMeanTime:
    case FlagExplanation::None: break;
    }
    return {};
}

// The clause continues a sentence about the zone, hence the leading semicolon; None leaves that
// sentence as it is.
std::string NotFixed(ZoneNotFixed why)
{
    switch (why) {
    case ZoneNotFixed::NoExplanation: return "; no single explanation, so a zone fix leaves it";
    case ZoneNotFixed::ZonesDisagree: return "; the zones there disagree, so a zone fix leaves it";
    case ZoneNotFixed::NoZoneToWrite:
        return "; the place's clock then was local mean time or no zone's, so a zone fix leaves it";
    case ZoneNotFixed::None: break;
    }
    return {};
}

std::string MainCityDiffers(const std::string &zone, const std::string &offset, const std::string &stated,
                            const std::string &kept, MainCityPeriod period)
{
    // Each reason must read on after "the ... that" at the end of the sentence, with `kept` as the
    // noun between: "that places without summer time kept". A period without a case would leave
    // the sentence broken off after "that", so a new one needs its reason here.
    std::string reason;
    switch (period) {
    case MainCityPeriod::UsLocalOption:
        reason = "places without summer time kept: before 1967 summer time in the US was a local option";
        break;
    case MainCityPeriod::ChicagoOnEasternTime:
        reason = "the Central zone kept while Chicago alone was on Eastern time, from 1 March to 15 November 1936";
        break;
    case MainCityPeriod::CentralTimeKept:
        reason = "much of Ohio, Kentucky, Tennessee, Indiana and Georgia kept into the 1960s: Central time";
        break;
    case MainCityPeriod::UnoccupiedFrance:
        reason = "the unoccupied zone kept from 14 June 1940 to 2 November 1942";
        break;
    case MainCityPeriod::AlsaceMoselle: reason = "Alsace and Moselle kept until 11 November 1918: German time"; break;
    case MainCityPeriod::NorthVietnam:
        reason = "north Vietnam kept before 1954 (Asia/Hanoi of the tz database's backzone)";
        break;
    }
    return "differs from the zone's main city: " + zone + " used " + offset +
           " then, the history of its main city; the chart states " + stated + ", the " + kept + " that " + reason;
}

// The chart's own offset is fixed in the words and is no parameter, so this text fits only a chart
// that states UTC+00:00.
std::string StatedInUniversalTime(const std::string &zone, const std::string &offset)
{
    return "stated in universal time? The chart states UTC+00:00, which no zone at or near the place used then; " +
           zone + " used " + offset + ", so a zone fix leaves it";
}

// With 1905, "Europe/Berlin" and "CET" it reads "local mean time in 1905; Europe/Berlin kept CET".
std::string LocalMeanTimeKept(int year, const std::string &zone, const std::string &abbreviation)
{
    return "local mean time in " + std::to_string(year) + "; " + zone + " kept " + abbreviation;
}

// The arguments form two pairs, the nearby zone with its offset and the zone at the place with its
// own. All four are strings, so a swapped pair would compile and reverse the statement.
std::string ZoneOfNearbyPlace(const std::string &nearby, const std::string &offset, const std::string &at_place,
                              const std::string &offset_at_place)
{
    return "only " + nearby + ", within about 10 km, used " + offset + " then; " + at_place + " at the place used " +
           offset_at_place;
}

// Given 02:30 with 02:00 and 03:00 as `before` and `after`, it says that 02:30 did not exist
// because the clocks went from 02:00 to 03:00.
std::string ClockTimeSkipped(const std::string &clock_time, const std::string &zone, const std::string &date,
                             const std::string &before, const std::string &after)
{
    return clock_time + " did not exist in " + zone + " on " + date + ": the clocks went from " + before + " to " +
           after;
}

// The clock time alone cannot tell which of the two passes is meant, so the text gives both.
std::string ClockTimeRepeated(const std::string &clock_time, const std::string &zone, const std::string &date,
                              const std::string &first, const std::string &second)
{
    return clock_time + " came twice in " + zone + " on " + date + ", at " + first + " and at " + second;
}

// `zone` is read only for NoHistory; the other reasons do not need one.
std::string ZoneNotChecked(ZoneUnchecked why, const std::string &zone)
{
    switch (why) {
    case ZoneUnchecked::Before1900: return "zone not checked: the date is before 1900";
    case ZoneUnchecked::NoPlace: return "zone not checked: the chart has no place (coordinates 0, 0 or beyond range)";
    case ZoneUnchecked::NoZoneAtPlace: return "zone not checked: no zone on land at the place";
    case ZoneUnchecked::NoHistory:
        return "zone not checked: the time-zone database has no history for " + zone + " then";
    case ZoneUnchecked::ZoneBeyondRange: return "zone not checked: the zone lies beyond 14 hours";
    // DoubtfulMoment and None both take the last text, so unlike NotFixed this never returns an
    // empty string. It is to be called only when the zone did go unchecked.
    case ZoneUnchecked::DoubtfulMoment:
    case ZoneUnchecked::None: break;
    }
    return "zone not checked: the date or clock time is doubtful";
}

std::string ZoneFixed(const std::string &zone, const std::string &before, const std::string &after)
{
    return "zone set from " + zone + ": " + before + " \u2192 " + after;
}

// A check whose name says it all, such as "empty name", can come without a value and then gets no
// colon; with one it reads like "latitude beyond 90: 95".
std::string Check(CheckKind kind, const std::string &value)
{
    return value.empty() ? std::string(CheckName(kind)) : std::string(CheckName(kind)) + ": " + value;
}

// Check would put a colon after the name; here the date follows directly and what was written in
// its place comes after it, as in "impossible date 31 February 1950, written as 3 March 1950".
std::string ImpossibleDateWritten(const std::string &held, const std::string &written)
{
    return std::string(CheckName(CheckKind::ImpossibleDate)) + ' ' + held + ", written as " + written;
}

}  // namespace finding_text
