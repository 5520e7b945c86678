#include "chart_review.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calendar.h"
#include "chart_checks.h"
#include "chart_display.h"
#include "chart_text.h"
#include "code_page_text.h"
#include "utf8.h"
#include "file_layer.h"
#include "finding_text.h"

namespace {

// Values written to the second of time or arc count as kept.
constexpr double kHalfSecond = 1.0 / 7200.0;

bool HasSex(const Chart &chart)
{
    return chart.sex == 'M' || chart.sex == 'F' || chart.sex == 'E';
}

bool Differ(double before, double after)
{
    return !(std::fabs(before - after) < kHalfSecond);
}

// The name as a target with two name fields shows it, "Surname,Forename",
// and as one with a single text does, the forename first.
std::string TwoFieldName(const Chart &chart)
{
    const std::string_view forename = FieldText(chart.forename);
    std::string name(FieldText(chart.surname));
    if (!forename.empty())
        name.append(",").append(forename);
    return name;
}

std::string OneTextName(const Chart &chart)
{
    const std::string_view forename = FieldText(chart.forename);
    std::string name;
    if (!forename.empty())
        name.append(ShownForename(forename)).append(" ");
    return name.append(FieldText(chart.surname));
}

// The text of a field as the chart holds it.
std::string HeldText(const InputChart &input, ChartField field)
{
    switch (field) {
    case ChartField::Place: return std::string(FieldText(input.chart.place));
    case ChartField::Country: return std::string(FieldText(input.chart.country));
    case ChartField::Notes: return std::string(input.notes);
    case ChartField::Sex: return std::string(1, input.chart.sex);
    default: return OneTextName(input.chart);
    }
}

std::string Quoted(const std::string &text)
{
    return "'" + text + "'";
}

std::string SexText(char sex)
{
    return sex == '\0' ? std::string() : std::string(1, sex);
}

// A target without a calendar of its own (QCK) writes a chart of the other
// calendar as the same day in the one its readers take.
bool IsSameDayInTheOtherCalendar(const Chart &before, const Chart &after)
{
    return (before.gregorian != 0) != (after.gregorian != 0) &&
           DayNumberOf(before.year, before.month, before.day, before.gregorian != 0) ==
               DayNumberOf(after.year, after.month, after.day, after.gregorian != 0);
}

}  // namespace

FoundChart FoundChartOf(const ChartSource &source, const Chart &chart, const UpperHalf &page)
{
    std::string record = source.record > 0 ? std::to_string(source.record)
                         : source.chart_file ? EntryFileName(*source.chart_file)
                                             : std::string();
    return {source.input, std::move(record), ShownName(chart, page)};
}

std::string ShownName(const Chart &chart, const UpperHalf &page)
{
    return Utf8FromCodePage(OneTextName(chart), page);
}

ChartReview::ChartReview(const WrittenForm &form, int code_page, ZoneChecking zone_checking)
    : form_(form), page_(CodePageOrDefault(code_page)), code_page_(code_page), zone_checking_(zone_checking)
{
    if (zone_checking_ != ZoneChecking::Off)
        zone_checker_ = ZoneChecker::Load(zone_failure_);
}

ChartReview::~ChartReview() = default;

std::string ChartReview::Utf8(std::string_view text) const
{
    return Utf8FromCodePage(text, page_);
}

template <typename Describe>
void ChartReview::Report(FindingKind kind, ChartField field, int detail, Describe describe)
{
    if (!log_->described()) {
        log_->Count(kind, field, detail);
        return;
    }
    if (!chart_added_) {
        log_->AddChart(FoundChartOf(*source_, *chart_, page_));
        chart_added_ = true;
    }
    Finding finding{kind, field, detail, {}, {}, {}};
    describe(finding);
    log_->Add(std::move(finding));
}

void ChartReview::Admit(const InputChart &input, const ChartSource &source)
{
    source_ = &source;
    chart_ = &input.chart;
    chart_added_ = false;
    zone_fixed_ = false;

    const uint16_t checks = CheckChart(input.chart, input.read_notes);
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
    const ZoneCheckResult result = zone_checker_->Check(chart, ZoneDoubtOf(checks));
    if (result.verdict == ZoneVerdict::Ok) {
        log_->Count(FindingKind::ZoneAgrees, ChartField::Zone, 0);
        return;
    }
    Report(FindingKind::Check, ChartField::Zone, static_cast<int>(ZoneVerdictCheck(result.verdict)),
           [&](Finding &finding) { finding = ZoneFinding(result, chart); });
    if (zone_checking_ != ZoneChecking::Fix || result.verdict != ZoneVerdict::Flag)
        return;
    zone_fix_ = {result.fixed_zone, result.fixed_dst_code};
    zone_fixed_ = true;
    Report(FindingKind::ZoneFixed, ChartField::Zone, 0,
           [&](Finding &finding) { finding = ZoneFixFinding(result, chart); });
}

bool ChartReview::WrittenAsRead(const InputChart &input, std::string_view written) const
{
    return !input.record.empty() && !zone_fixed_ && input.record == written;
}

void ChartReview::CompareWrittenAaf(const InputChart &input, const char *record, const char *end,
                                    const int32_t (&month_length)[12])
{
    if (WrittenAsRead(input, std::string_view(record, static_cast<size_t>(end - record)))) {
        if (!form_.from_exchange)
            return;
        // The exchange record reads back as the chart did.
        written_.chart = input.chart;
        const size_t notes_length = std::min(input.notes.size(), sizeof written_.notes - 1);
        std::memcpy(written_.notes, input.notes.data(), notes_length);
        written_.notes[notes_length] = '\0';
        written_.read_notes.Clear();
    } else {
        // A record without a date keeps the calendar of the chart read before it.
        written_.chart.gregorian = input.chart.gregorian;
        ReadBackAafRecord(record, end, month_length, written_);
    }
    if (form_.from_exchange)
        form_.from_exchange(written_, page_);
    Compare(input);
}

void ChartReview::CompareWrittenQck(const InputChart &input, const char *line, size_t size,
                                    const char (&month_names)[12][4])
{
    if (WrittenAsRead(input, std::string_view(line, size)))
        return;
    ReadBackQckLine(line, size, month_names, written_);
    Compare(input);
}

void ChartReview::Compare(const InputChart &input)
{
    const FormatHolds &holds = form_.holds;
    const FormatHolds &read = input.holds;
    CompareName(input.chart, written_.chart);
    if (read.sex)
        CompareSex(input.chart.sex, written_.chart.sex);
    if (zone_fixed_) {
        // Written with the zone of its place: the rest of the chart as read.
        Chart fixed = input.chart;
        fixed.zone = zone_fix_.zone;
        fixed.dst_code = zone_fix_.dst_code;
        CompareNumbers(fixed, written_.chart, read);
    } else {
        CompareNumbers(input.chart, written_.chart, read);
    }
    if (read.place) {
        CompareText(ChartField::Place, FieldText(input.chart.place), FieldText(written_.chart.place), holds.place);
        CompareText(ChartField::Country, FieldText(input.chart.country), FieldText(written_.chart.country),
                    holds.place);
    }
    CompareAltitude(input.read_notes, written_.read_notes);
    if (read.notes)
        CompareText(ChartField::Notes, input.notes, FieldText(written_.notes), holds.notes);
    ReportLostLetters(input);
}

void ChartReview::CompareSex(char before, char after)
{
    if (!form_.holds.sex) {
        if (HasSex(*chart_))
            Report(FindingKind::NotKept, ChartField::Sex, 0, [&](Finding &finding) {
                finding.before = SexText(before);
                finding.text = finding_text::NotKept(ChartField::Sex, finding.before, form_.name);
            });
        return;
    }
    if (before != after)
        Report(FindingKind::Changed, ChartField::Sex, 0, [&](Finding &finding) {
            finding.before = SexText(before);
            finding.after = SexText(after);
            finding.text = finding_text::Changed(ChartField::Sex, finding.before, finding.after);
        });
}

void ChartReview::CompareName(const Chart &before, const Chart &after)
{
    if (!form_.holds.name_as_one_text) {
        if (std::strcmp(before.surname, after.surname) == 0 && std::strcmp(before.forename, after.forename) == 0)
            return;
        CompareText(ChartField::Name, TwoFieldName(before), TwoFieldName(after), true);
        return;
    }
    CompareText(ChartField::Name, OneTextName(before), OneTextName(after), true);
}

void ChartReview::CompareText(ChartField field, std::string_view before, std::string_view after, bool held)
{
    if (!held) {
        if (!before.empty())
            Report(FindingKind::NotKept, field, 0, [&](Finding &finding) {
                finding.before = Utf8(before);
                finding.text = finding_text::NotKept(field, finding.before, form_.name);
            });
        return;
    }
    if (before == after)
        return;
    const bool cut = after.size() < before.size() && before.substr(0, after.size()) == after;
    const int kept = static_cast<int>(after.size());
    Report(cut ? FindingKind::Cut : FindingKind::Changed, field, cut ? kept : 0, [&](Finding &finding) {
        finding.before = Utf8(before);
        finding.after = Utf8(after);
        finding.text = cut ? finding_text::Cut(field, kept, finding.before, finding.after)
                           : finding_text::Changed(field, Quoted(finding.before), Quoted(finding.after));
    });
}

// A value written otherwise, or not at all where the target has no place
// for it.
void ChartReview::CompareNumbers(const Chart &before, const Chart &after, const FormatHolds &read)
{
    const FormatHolds &holds = form_.holds;
    const auto read_field = [&read](ChartField field) {
        switch (field) {
        case ChartField::ClockTime: return read.clock_time;
        case ChartField::Zone: return read.zone;
        case ChartField::Latitude:
        case ChartField::Longitude: return read.coordinates;
        default: return true;
        }
    };
    const auto compare = [&](ChartField field, bool held, bool differ, auto text_of) {
        if (!read_field(field))
            return;
        if (!held)
            Report(FindingKind::NotKept, field, 0, [&](Finding &finding) {
                finding.before = text_of(before);
                finding.text = finding_text::NotKept(field, finding.before, form_.name);
            });
        else if (differ)
            Report(FindingKind::Changed, field, 0, [&](Finding &finding) {
                finding.before = text_of(before);
                finding.after = text_of(after);
                finding.text = finding_text::Changed(field, finding.before, finding.after);
            });
    };
    const auto date_of = [](const Chart &chart) { return DayMonthYearText(chart.day, chart.month, chart.year); };
    const auto calendar_of = [](const Chart &chart) { return std::string(chart.gregorian ? "Gregorian" : "Julian"); };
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
    compare(ChartField::Zone, holds.zone,
            before.dst_code != after.dst_code || Differ(before.zone, after.zone),
            [](const Chart &chart) { return ZoneAndSavingText(chart); });
    compare(ChartField::Latitude, holds.coordinates, Differ(before.latitude, after.latitude),
            [](const Chart &chart) { return LatitudeText(chart.latitude); });
    compare(ChartField::Longitude, holds.coordinates, Differ(before.longitude, after.longitude),
            [](const Chart &chart) { return LongitudeText(chart.longitude); });
}

void ChartReview::CompareAltitude(const ChartReadNotes &before, const ChartReadNotes &after)
{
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
