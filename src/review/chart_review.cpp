/*
 * Compares a chart as its input held it with what the written record reads back as, and reports
 * what was lost, cut or altered. Admit comes first: it remembers the chart and its source, reports
 * doubtful data and may settle on a corrected zone. CompareWrittenAaf or CompareWrittenQck then
 * fills the shared written_, and Compare goes through the fields. Findings pass through Report,
 * which either counts them or builds their full text. The LeftOutTexts functions reuse written_ to
 * list what a left-out chart holds beyond a written record.
 */
#include "chart_review.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "chart.h"
#include "chart_checks.h"
#include "review.h"
#include "encodings.h"
#include "files.h"
#include "finding_text.h"
#include "morinus_writer.h"

namespace {

// Values written to the second of time or arc count as kept.
constexpr double kHalfSecond = 1.0 / 7200.0;

// Whether a sex field holds anything: "*" stands for none, and a reader
// that finds no field gives none at all.
bool HoldsSex(char sex)
{
    return sex != '*' && sex != '\0' && sex != ' ';
}

// The offset of the chart's clock from Greenwich, west positive: its zone
// less the daylight saving that puts the clock ahead.
double ClockOffset(const Chart &chart)
{
    // With a zone of -1 and one hour of daylight saving the offset is -2, two hours east. Under
    // code -1, local mean time, the zone already is the whole offset.
    return chart.dst_code == -1 ? chart.zone : chart.zone - DaylightSavingHours(chart.dst_code);
}

bool Differ(double before, double after)
{
    // The limit is half a second, in hours or degrees alike. The negated test makes NaN on either
    // side count as a difference rather than pass as equal.
    return !(std::fabs(before - after) < kHalfSecond);
}

// The name as a target with two name fields shows it, "Surname,Forename",
// and as one with a single text does, the forename first.
std::string TwoFieldName(const Chart &chart)
{
    const std::string_view forename = FieldText(chart.forename);
    std::string name(FieldText(chart.surname));
    // The comma comes with a forename, so a surname alone stays bare, while a forename alone gives
    // ",Ann".
    if (!forename.empty())
        name.append(",").append(forename);
    return name;
}

// The text of a field as the chart holds it.
std::string HeldText(const InputChart &input, ChartField field)
{
    switch (field) {
    case ChartField::Place: return std::string(FieldText(input.chart.place));
    case ChartField::Country: return std::string(FieldText(input.chart.country));
    case ChartField::Notes: return std::string(input.notes);
    case ChartField::Sex: return std::string(1, input.chart.sex);
    // The name, and with it the fields not listed above, gives the name as one text.
    default: return OneTextName(input.chart);
    }
}

std::string SexText(char sex)
{
    // A zero character means the reader found no field; it must become an empty string, not a
    // string of one zero byte.
    return sex == '\0' ? std::string() : std::string(1, sex);
}

// A target without a calendar of its own (QCK) writes a chart of the other
// calendar as the same day in the one its readers take.
bool IsSameDayInTheOtherCalendar(const Chart &before, const Chart &after)
{
    // Both halves are needed: the calendars differ and the day numbers match, as with 3 September
    // 1752 Julian and 14 September 1752 Gregorian. The same figures under another calendar are a
    // different day and fail the second half.
    return (before.gregorian != 0) != (after.gregorian != 0) &&
           DayNumberOf(before.year, before.month, before.day, before.gregorian != 0) ==
               DayNumberOf(after.year, after.month, after.day, after.gregorian != 0);
}

}  // namespace

FoundChart FoundChartOf(const ChartSource &source, const Chart &chart, const UpperHalf &page)
{
    // A record number above zero identifies the chart; without one the name of its own file does,
    // and with neither the text stays empty.
    std::string record = source.record > 0 ? std::to_string(source.record)
                         : source.chart_file ? EntryFileName(*source.chart_file)
                                             : std::string();
    return {source.input, std::move(record), ShownName(chart, page)};
}

std::string ShownName(const Chart &chart, const UpperHalf &page)
{
    return Utf8FromCodePage(ShownNameOf(FieldText(chart.surname), FieldText(chart.forename)), page);
}

// page_ is the table used to convert texts and falls back on a default, while code_page_ keeps the
// number as given, for the wording of lost letters.
ChartReview::ChartReview(RunFindings &findings, const WrittenForm &form, int code_page, ZoneChecking zone_checking)
    : findings_(findings), form_(form), page_(CodePageOrDefault(code_page)), code_page_(code_page), zone_checking_(zone_checking)
{
    // Without a loaded checker, because checking is off or Load gave none, Admit skips the zone
    // check and no zone is corrected.
    if (zone_checking_ != ZoneChecking::Off)
        zone_checker_ = ZoneChecker::Load(zone_failure_);
}

ChartReview::~ChartReview() = default;

std::string ChartReview::Utf8(std::string_view text) const
{
    return Utf8FromCodePage(text, page_);
}

// Describe runs only when findings are described, so the costly texts are not built for a mere
// count. It must therefore do nothing that the comparison itself depends on. It runs before Report
// returns, which lets the callbacks capture the caller's locals by reference.
template <typename Describe>
void ChartReview::Report(FindingKind kind, ChartField field, int detail, Describe describe)
{
    if (!findings_.described()) {
        findings_.Count(kind, field, detail);
        return;
    }
    // The chart has to be entered before its first finding, so that the finding has a chart to
    // belong to.
    NameChart();
    Finding finding{kind, field, detail, {}, {}, {}};
    // The callback may fill in the texts or replace the finding whole, as those of Admit and
    // CheckZone do.
    describe(finding);
    findings_.Add(std::move(finding));
}

void ChartReview::NameChart()
{
    // chart_added_ limits this to one entry per admitted chart, however many findings follow.
    // Admit must have run before, since source_ and chart_ are dereferenced below.
    if (chart_added_ || !findings_.described())
        return;
    findings_.AddChart(FoundChartOf(*source_, *chart_, page_));
    chart_added_ = true;
}

void ChartReview::Admit(const InputChart &input, const ChartSource &source)
{
    // Addresses are kept, not copies: the source and the input must outlive the comparisons made
    // for this chart, because NameChart may read them as late as the last finding.
    source_ = &source;
    chart_ = &input.chart;
    // Both flags belong to the previous chart. A stale chart_added_ would leave this chart
    // unnamed, and a stale zone_fixed_ would compare it with another chart's zone.
    chart_added_ = false;
    zone_fixed_ = false;

    const uint16_t checks = CheckChart(input.chart, input.read_notes);
    // Bits are taken in the order of CheckKind, and the bit number doubles as the detail of the
    // finding. An empty mask ends the loop before its first turn.
    for (int bit = 0; checks != 0 && bit < kCheckKindCount; ++bit) {
        const auto kind = static_cast<CheckKind>(bit);
        if (checks & CheckBit(kind))
            Report(FindingKind::Check, ChartField::Name, bit, [&](Finding &finding) {
                finding = CheckFinding(kind, input.chart, input.read_notes);
            });
    }
    if (zone_checker_)
        CheckZone(input.chart, checks);
}

void ChartReview::CheckZone(const Chart &chart, uint16_t checks)
{
    // The checks already failed are passed on as a doubt, so that a chart with, say, an impossible
    // date is not judged by its zone.
    const ZoneCheckResult result = zone_checker_->Check(chart, ZoneDoubtOf(checks));
    if (result.verdict == ZoneVerdict::Ok) {
        // Agreement is counted without a text and does not cause the chart to be named.
        findings_.Count(FindingKind::ZoneAgrees, ChartField::Zone, 0);
        return;
    }
    Report(FindingKind::Check, ChartField::Zone, static_cast<int>(ZoneVerdictCheck(result.verdict)),
           [&](Finding &finding) { finding = ZoneFinding(result, chart); });
    // The doubtful verdict has been reported by now, whatever the mode. In Fix mode a fixable
    // chart gets a second finding, for the correction.
    if (zone_checking_ != ZoneChecking::Fix || !result.Fixable())
        return;
    // Kept for Compare, which expects the written record to carry this zone and daylight saving
    // instead of the chart's own.
    zone_fix_ = {result.fixed_zone, result.fixed_dst_code};
    zone_fixed_ = true;
    Report(FindingKind::ZoneFixed, ChartField::Zone, 0,
           [&](Finding &finding) { finding = ZoneFixFinding(result, chart); });
}

bool ChartReview::WrittenAsRead(const InputChart &input, std::string_view written) const
{
    // Equal bytes spare the reading back. An empty input record proves nothing and takes the full
    // comparison, as does a chart with a corrected zone, whose record is meant to differ from its
    // input.
    return !input.record.empty() && !zone_fixed_ && input.record == written;
}

void ChartReview::CompareWrittenAaf(const InputChart &input, const char *record, const char *end,
                                    const int32_t (&month_length)[12])
{
    if (WrittenAsRead(input, std::string_view(record, static_cast<size_t>(end - record)))) {
        // With no further target format the record itself is the result, and being equal to the
        // input it leaves nothing to compare.
        if (!form_.from_exchange)
            return;
        // The exchange record reads back as the chart did.
        written_.chart = input.chart;
        CopyTextField(written_.notes, input.notes);
        // written_ is reused from chart to chart, so the notes of the one read before must not
        // linger.
        written_.read_notes.Clear();
    } else {
        // A record without a date keeps the calendar of the chart read before it.
        written_.chart.gregorian = input.chart.gregorian;
        ReadBackAafRecord(record, end, month_length, written_);
        // An AAF file holds a date beyond its month as written; only a
        // reader brings it into range. The other targets are written from
        // the record as read, so they hold the date in range.
        if (!form_.from_exchange && written_.read_notes.impossible_date) {
            // Puts back the day and month as the record spells them, so that the comparison sees
            // what the file holds and not the date its reader made of it.
            written_.chart.day = written_.read_notes.input_day;
            written_.chart.month = written_.read_notes.input_month;
        }
    }
    // Up to here written_ reflects the exchange record; this step carries it over to the target's
    // form and so must come before Compare.
    if (form_.from_exchange)
        form_.from_exchange(written_, page_);
    Compare(input);
}

void ChartReview::CompareWrittenQck(const InputChart &input, const char *line, size_t size,
                                    const char (&month_names)[12][4])
{
    // A QCK line is itself the target, so equal bytes end the matter; there is no exchange step as
    // in CompareWrittenAaf.
    if (WrittenAsRead(input, std::string_view(line, size)))
        return;
    ReadBackQckLine(line, size, month_names, written_);
    Compare(input);
}

void ChartReview::Compare(const InputChart &input)
{
    // Two sets of abilities meet here: holds is what the target can store, read is what the input
    // format supplies. A field the input format lacks is passed over, so that a default value is
    // not reported as lost.
    const FormatHolds &holds = form_.holds;
    const FormatHolds &read = input.holds;
    CompareName(input.chart);
    if (read.sex)
        CompareSex(input.chart.sex, written_.chart.sex);
    if (zone_fixed_) {
        // Written with the zone of its place: the rest of the chart as read.
        Chart fixed = input.chart;
        // Measured against the corrected zone, the correction is not reported again as a change,
        // while a target that fails to keep it still is.
        fixed.zone = zone_fix_.zone;
        fixed.dst_code = zone_fix_.dst_code;
        CompareNumbers(fixed, written_.chart, read);
    } else {
        CompareNumbers(input.chart, written_.chart, read);
    }
    if (read.place && holds.place_with_country) {
        // Such a target stores place and country as one text, so the joined forms are compared and
        // a difference in either is reported under Place.
        CompareText(ChartField::Place, MorinusPlaceText(input.chart), written_.place_text, true);
    } else if (read.place) {
        CompareText(ChartField::Place, FieldText(input.chart.place), FieldText(written_.chart.place), holds.place);
        CompareText(ChartField::Country, FieldText(input.chart.country), FieldText(written_.chart.country),
                    holds.place);
    }
    CompareAltitude(input.read_notes, written_.read_notes);
    if (read.notes)
        CompareText(ChartField::Notes, input.notes, FieldText(written_.notes), holds.notes);
    ReportLostLetters(input);
}

// A sex the input held and the target holds none of is not kept, whether
// the target has no sex at all or none for this one.
void ChartReview::CompareSex(char before, char after)
{
    const bool has_field = form_.holds.sex;
    // An F that reads back as "*" is not kept although the target has the field, and so gets a
    // wording of its own. If the target has no field and the input held no sex, nothing is
    // reported.
    if (HoldsSex(before) && !(has_field && HoldsSex(after))) {
        Report(FindingKind::NotKept, ChartField::Sex, 0, [&](Finding &finding) {
            finding.before = SexText(before);
            finding.text = has_field ? finding_text::SexNotKept(finding.before, form_.name)
                                     : finding_text::NotKept(ChartField::Sex, finding.before, form_.name);
        });
        return;
    }
    if (has_field && before != after)
        Report(FindingKind::Changed, ChartField::Sex, 0, [&](Finding &finding) {
            finding.before = SexText(before);
            finding.after = SexText(after);
            finding.text = finding_text::Changed(ChartField::Sex, finding.before, finding.after);
        });
}

void ChartReview::CompareName(const Chart &before)
{
    const Chart &after = written_.chart;
    if (!form_.holds.name_as_one_text) {
        // Comparing the two fields first spares building the joined names for a chart whose name
        // is unchanged.
        if (std::strcmp(before.surname, after.surname) == 0 && std::strcmp(before.forename, after.forename) == 0)
            return;
        // Joined, a forename cut short shows as a cut of the whole name: "Smith,Ann" against
        // "Smith,An" is a cut to 8 bytes.
        CompareText(ChartField::Name, TwoFieldName(before), TwoFieldName(after), true);
        return;
    }
    CompareText(ChartField::Name, OneTextName(before), written_.name_text, true);
}

// The cases are tried in order: no field in the target, equal, written empty, cut, otherwise
// changed. Texts are compared as stored and become UTF-8 only for the finding. The views may point
// into the caller's temporaries, which live until this call returns.
void ChartReview::CompareText(ChartField field, std::string_view before, std::string_view after, bool held)
{
    if (!held) {
        // An empty text is no loss, even where the target has no field for it.
        if (!before.empty())
            Report(FindingKind::NotKept, field, 0, [&](Finding &finding) {
                finding.before = Utf8(before);
                finding.text = finding_text::NotKept(field, finding.before, form_.name);
            });
        return;
    }
    if (before == after)
        return;
    // The texts differ, so an empty one here means that the input held something.
    if (after.empty()) {
        Report(FindingKind::NotKept, field, 0, [&](Finding &finding) {
            finding.before = Utf8(before);
            finding.text = finding_text::WrittenEmpty(field);
        });
        return;
    }
    // A cut is a shorter text that matches the start of the old one: "London, Kent" written as
    // "London" is a cut with 6 as its detail. "Londn" is no such start and counts as changed. The
    // length is in bytes of the stored text, not of its UTF-8 form.
    const bool cut = after.size() < before.size() && before.substr(0, after.size()) == after;
    const int kept = static_cast<int>(after.size());
    Report(cut ? FindingKind::Cut : FindingKind::Changed, field, cut ? kept : 0, [&](Finding &finding) {
        finding.before = Utf8(before);
        finding.after = Utf8(after);
        finding.text = cut ? finding_text::Cut(field, kept, finding.before, finding.after)
                           : finding_text::TextChanged(field, finding.before, finding.after);
    });
}

// A value written otherwise, or not at all where the target has no place
// for it.
void ChartReview::CompareNumbers(const Chart &before, const Chart &after, const FormatHolds &read)
{
    const FormatHolds &holds = form_.holds;
    // Date and calendar fall under the default: they depend on HasDate, not on the abilities of
    // the input format.
    const auto read_field = [&read](ChartField field) {
        switch (field) {
        case ChartField::ClockTime: return read.clock_time;
        case ChartField::Zone: return read.zone;
        case ChartField::Latitude:
        case ChartField::Longitude: return read.coordinates;
        default: return true;
        }
    };
    // A field the target cannot hold is reported as not kept whether or not the values differ. A
    // form, when given, turns a difference into OtherForm with the form as its detail; it does not
    // cause a report by itself.
    const auto compare = [&](ChartField field, bool held, bool differ, auto text_of,
                             std::optional<HeldForm> form = std::nullopt) {
        if (!read_field(field))
            return;
        if (!held)
            Report(FindingKind::NotKept, field, 0, [&](Finding &finding) {
                finding.before = text_of(before);
                finding.text = finding_text::NotKept(field, finding.before, form_.name);
            });
        else if (differ)
            Report(form ? FindingKind::OtherForm : FindingKind::Changed, field, form ? static_cast<int>(*form) : 0,
                   [&](Finding &finding) {
                       finding.before = text_of(before);
                       finding.after = text_of(after);
                       finding.text = finding_text::Changed(field, finding.before, finding.after);
                   });
    };
    const auto date_of = [](const Chart &chart) { return DayMonthYearText(chart.day, chart.month, chart.year); };
    const auto calendar_of = [](const Chart &chart) { return std::string(chart.gregorian ? "Gregorian" : "Julian"); };
    // This must be tried before the plain comparison, which would report one unchanged day as two
    // changes, of date and of calendar. A chart without a date gets neither.
    if (HasDate(before) && IsSameDayInTheOtherCalendar(before, after)) {
        Report(FindingKind::Changed, ChartField::Calendar, 0, [&](Finding &finding) {
            finding.before = DateText(before);
            finding.after = DateText(after);
            finding.text = finding_text::SameDayInTheOtherCalendar(finding.before, finding.after);
        });
    } else if (HasDate(before)) {
        compare(ChartField::Date, true,
                before.year != after.year || before.month != after.month || before.day != after.day, date_of);
        compare(ChartField::Calendar, true, (before.gregorian != 0) != (after.gregorian != 0), calendar_of);
    }
    compare(ChartField::ClockTime, holds.clock_time, Differ(before.clock_time, after.clock_time),
            [](const Chart &chart) { return ClockTimeText(chart.clock_time); });
    // A zone written otherwise whose clock keeps its offset from Greenwich
    // keeps the moment: daylight saving folded into it (QCK has no column
    // for it), or local mean time as the zone of its offset.
    const std::optional<HeldForm> zone_form =
        Differ(ClockOffset(before), ClockOffset(after))
            ? std::nullopt
            : std::optional(before.dst_code == -1 ? HeldForm::MeanTimeAsZone : HeldForm::SavingInZone);
    // A zone of -1 with one hour of saving, written as -2 with none, differs in both parts but has
    // the same offset of -2, so it is reported as SavingInZone and not as a change. The text
    // includes the offset of local mean time, without which two different mean times would read
    // alike.
    compare(ChartField::Zone, holds.zone, before.dst_code != after.dst_code || Differ(before.zone, after.zone),
            [](const Chart &chart) { return ZoneOffsetAndSavingText(chart); }, zone_form);
    compare(ChartField::Latitude, holds.coordinates, Differ(before.latitude, after.latitude),
            [](const Chart &chart) { return LatitudeText(chart.latitude); });
    compare(ChartField::Longitude, holds.coordinates, Differ(before.longitude, after.longitude),
            [](const Chart &chart) { return LongitudeText(chart.longitude); });
}

void ChartReview::CompareAltitude(const ChartReadNotes &before, const ChartReadNotes &after)
{
    // An altitude that appears in the written chart alone is not reported.
    if (!before.has_altitude)
        return;
    const std::string metres = std::to_string(before.altitude_metres);
    if (!form_.holds.altitude)
        Report(FindingKind::NotKept, ChartField::Altitude, 0, [&](Finding &finding) {
            finding.before = metres;
            finding.text = finding_text::NotKept(ChartField::Altitude, metres, form_.name);
        });
    else if (!after.has_altitude || after.altitude_metres != before.altitude_metres)
        Report(FindingKind::Changed, ChartField::Altitude, 0, [&](Finding &finding) {
            finding.before = metres + " m";
            finding.after = after.has_altitude ? std::to_string(after.altitude_metres) + " m" : std::string();
            finding.text = finding_text::Changed(ChartField::Altitude, finding.before, finding.after);
        });
}

// Letters that the code page could not hold became "?" as the input was read.
void ChartReview::ReportLostLetters(const InputChart &input)
{
    // This looks at the reading of the input, not at the written record: the original text is set
    // against what the chart holds after the letters were replaced.
    for (const TextLoss &loss : input.read_notes.text_losses)
        Report(FindingKind::LetterReplaced, loss.field, 0, [&](Finding &finding) {
            std::string letters;
            for (const char32_t letter : loss.letters)
                AppendUtf8(letters, letter);
            finding.before = loss.original;
            finding.after = Utf8(HeldText(input, loss.field));
            finding.text = finding_text::LetterReplaced(letters, code_page_);
        });
}

std::string ChartReview::LeftOutTexts(const InputChart &left_out, const char *record, const char *end,
                                      const int32_t (&month_length)[12])
{
    // As in CompareWrittenAaf, a record without a date would otherwise keep the calendar of
    // whatever written_ held before.
    written_.chart.gregorian = left_out.chart.gregorian;
    ReadBackAafRecord(record, end, month_length, written_);
    if (form_.from_exchange)
        form_.from_exchange(written_, page_);
    // Nothing is reported on this path, so it needs no Admit, but it overwrites written_; a
    // comparison that relies on it has to be finished first.
    return HeldOnlyByLeftOut(left_out);
}

std::string ChartReview::LeftOutTexts(const InputChart &left_out, const char *line, size_t size,
                                      const char (&month_names)[12][4])
{
    ReadBackQckLine(line, size, month_names, written_);
    return HeldOnlyByLeftOut(left_out);
}

std::string ChartReview::HeldOnlyByLeftOut(const InputChart &left_out)
{
    // A text counts when the target could have held it and the input format supplies it. Name,
    // date, clock time, zone, coordinates and altitude are not looked at.
    const FormatHolds &holds = form_.holds;
    const FormatHolds &read = left_out.holds;
    std::string texts;
    const auto add = [&](ChartField field, const std::string &value) {
        if (!texts.empty())
            texts += ", ";
        texts += finding_text::FieldWithText(field, value);
    };
    const Chart &chart = left_out.chart;
    // An F is listed if the record holds M or no sex; a left-out chart without a sex adds nothing.
    if (holds.sex && read.sex && HoldsSex(chart.sex) && chart.sex != written_.chart.sex)
        add(ChartField::Sex, SexText(chart.sex));
    const auto compare = [&](ChartField field, std::string_view value, std::string_view kept) {
        // The stored bytes are compared, and an empty text adds nothing. With the same place in
        // both but notes only in the left-out chart, the result names the notes alone.
        if (!value.empty() && value != kept)
            add(field, Utf8(value));
    };
    if (holds.place && read.place) {
        compare(ChartField::Place, FieldText(chart.place), FieldText(written_.chart.place));
        compare(ChartField::Country, FieldText(chart.country), FieldText(written_.chart.country));
    }
    if (holds.notes && read.notes)
        compare(ChartField::Notes, left_out.notes, FieldText(written_.notes));
    return texts;
}
