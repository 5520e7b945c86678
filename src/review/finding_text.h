#pragma once
// The words of the findings, apart from the other texts a user sees
// (user_texts.h) since only the review uses them. Texts are UTF-8.

#include <string>

#include "finding.h"
#include "zone_check.h"

namespace finding_text {

// "name", "clock time": how the report's field column and the findings name a field.
const char *FieldName(ChartField field);

// The kind of a check, as the chart listing shows it: "impossible date".
const char *CheckName(CheckKind kind);

// "QCK: 312 charts lost their notes", "Check: 3 charts have an impossible date".
std::string SummaryLine(const std::string &target_name, FindingKind kind, ChartField field, int detail,
                        long long count);

// "notes not kept: QCK has no notes", "sex not kept: QCK has none".
std::string NotKept(ChartField field, const std::string &before, const std::string &target_name);
// "name cut to 23 characters: 'Kovács-Horváth, Éva Mária' → 'Kovács-Horváth,Éva Mári'".
std::string Cut(ChartField field, int kept, const std::string &before, const std::string &after);
// "'ő' written as '?': code page 1250 has no such letter".
std::string LetterReplaced(const std::string &letters, int code_page);
// "clock time 10:48:35 written as 10:49".
std::string Changed(ChartField field, const std::string &before, const std::string &after);
// "date 10.01.1500 Gregorian written as 01.01.1500 Julian, the same day".
std::string SameDayInTheOtherCalendar(const std::string &before, const std::string &after);
// "duplicate of record 12 of clients.aaf", "possible duplicate of ...".
std::string DuplicateOf(const std::string &earlier, bool certain);

}  // namespace finding_text

namespace finding_text {
// A check, with the doubtful value as the input held it: "impossible date:
// 30.02.1985", "empty name".
std::string Check(CheckKind kind, const std::string &value);

// The zone check's verdicts, offsets worded "UTC+02:00 (CEST)":
// "Europe/Budapest used UTC+02:00 (CEST) at that moment; the chart states
// UTC+01:00 without summer time".
std::string ZoneUsed(const std::string &zone, const std::string &offset, const std::string &stated);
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
