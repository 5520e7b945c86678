#pragma once
// The words of the findings, apart from the other texts a user sees
// (user_texts.h) since only the review uses them. Texts are UTF-8.

#include <string>
#include <vector>

#include "review.h"
#include "zone_check.h"

namespace finding_text {

// "name", "clock time": how the report's field column and the findings name a field.
const char *FieldName(ChartField field);

// The kind of a check, as the chart listing shows it: "impossible date".
const char *CheckName(CheckKind kind);

// A group's line of the summary: "QCK: 312 charts lost their notes", "QCK:
// 1 chart had its name cut to 23 characters", "Check: 3 charts have an
// impossible date or month".
std::string SummaryLine(const std::string &target_name, FindingKind kind, ChartField field, int detail,
                        long long count);

// "notes not kept: QCK has no notes", "sex not kept: QCK has none".
std::string NotKept(ChartField field, const std::string &before, const std::string &target_name);
// A sex that the target has a field for but no code: "sex 'm' not kept: NUM
// has no code for it".
std::string SexNotKept(const std::string &before, const std::string &target_name);
// A text the target has a field for, which reads back empty: "notes not
// kept: written empty".
std::string WrittenEmpty(ChartField field);
// "name cut to 23 characters: 'Kovács-Horváth, Éva Mária' → 'Kovács-Horváth,Éva Mári'".
std::string Cut(ChartField field, int kept, const std::string &before, const std::string &after);
// "'ő' written as '?': code page 1250 has no such letter".
std::string LetterReplaced(const std::string &letters, int code_page);
// "clock time 10:48:35 written as 10:49".
std::string Changed(ChartField field, const std::string &before, const std::string &after);
// "date 10.01.1500 Gregorian written as 01.01.1500 Julian, the same day".
std::string SameDayInTheOtherCalendar(const std::string &before, const std::string &after);
// The same for texts, quoted: "name 'Kovács Éva' written as 'Kovacs Eva'".
std::string TextChanged(ChartField field, const std::string &before, const std::string &after);
// "duplicate of record 12 of clients.aaf", "possible duplicate of ...";
// with `left_out_texts`, what a chart left out held that the earlier one
// does not: "...; left out with notes 'from a letter', which record 12 of
// clients.aaf does not hold".
std::string DuplicateOf(const std::string &earlier, bool certain, const std::string &left_out_texts = {});
// "notes 'from a letter'".
std::string FieldWithText(ChartField field, const std::string &text);
// "record 12 of clients.aaf".
std::string RecordOf(int record, const std::string &input);
// "Morinus.hor in /home/anna/old".
std::string ChartFileIn(const std::string &file_name, const std::string &folder);

}  // namespace finding_text

namespace finding_text {
// A check, with the doubtful value as the input held it: "impossible date:
// 30.02.1985", "empty name".
std::string Check(CheckKind kind, const std::string &value);
// A date its reader brought into range, as every target writes it:
// "impossible date 30.02.1970, written as 29.02.1970".
std::string ImpossibleDateWritten(const std::string &held, const std::string &written);

// The zone check's verdicts, offsets worded "UTC+02:00 (CEST)":
// "Europe/Budapest used UTC+02:00 (CEST) at that moment; the chart states
// UTC+01:00 without summer time".
std::string ZoneUsed(const std::string &zone, const std::string &offset, const std::string &stated);
// The other zones at and near a flagged chart's place, each "Asia/Shanghai
// UTC+08:00 (CST)": " (also at the place: ...; within about 10 km: ...)".
std::string OtherZonesUsed(const std::vector<std::string> &at_place, const std::vector<std::string> &within_reach);
// What explains a flagged offset: "; summer time forgotten or added".
std::string FlagExplained(FlagExplanation explanation);
// Why a flagged chart is not fixed: "; no single explanation, so a zone fix leaves it".
std::string NotFixed(ZoneNotFixed why);
// "differs from the zone's main city: America/New_York used UTC-04:00
// (EDT) then, the history of its main city; the chart states UTC-05:00
// without summer time, the UTC-05:00 that places without summer time kept:
// before 1967 summer time in the US was a local option".
std::string MainCityDiffers(const std::string &zone, const std::string &offset, const std::string &stated,
                            const std::string &kept, MainCityPeriod period);
// "stated in universal time? The chart states UTC+00:00, which no zone at or
// near the place used then; Asia/Kolkata used UTC+05:30 (IST), so a zone fix
// leaves it".
std::string StatedInUniversalTime(const std::string &zone, const std::string &offset);
// "local mean time in 1985; Europe/Budapest kept CET".
std::string LocalMeanTimeKept(int year, const std::string &zone, const std::string &abbreviation);
// "only Europe/Berlin, within about 10 km, used UTC+01:00 (CET) then;
// Europe/Paris at the place used UTC+02:00 (CEST)".
std::string ZoneOfNearbyPlace(const std::string &nearby, const std::string &offset, const std::string &at_place,
                              const std::string &offset_at_place);
// "02:30 did not exist in Europe/Budapest on 31.03.1985: the clocks went
// from UTC+01:00 (CET) to UTC+02:00 (CEST)".
std::string ClockTimeSkipped(const std::string &clock_time, const std::string &zone, const std::string &date,
                             const std::string &before, const std::string &after);
// "01:30 came twice in America/New_York on 27.10.1985, at UTC-04:00 (EDT)
// and at UTC-05:00 (EST)".
std::string ClockTimeRepeated(const std::string &clock_time, const std::string &zone, const std::string &date,
                              const std::string &first, const std::string &second);
// "zone not checked: the date is before 1900".
std::string ZoneNotChecked(ZoneUnchecked why, const std::string &zone);
// "zone set from Europe/Budapest: UTC+01:00 → UTC+01:00, daylight saving +1 h".
std::string ZoneFixed(const std::string &zone, const std::string &before, const std::string &after);
}  // namespace finding_text
