#pragma once
// The chart review, as the engine and the windows see it: the findings of a
// run (what each target could not keep, doubtful data in the input, the zone
// check's verdicts, duplicates), their summary and report; the review that
// makes them, in step with the run; the checks the chart listing shows; and
// the texts a chart's values are shown in. The review never changes a chart.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"
#include "chart.h"
#include "encodings.h"

// ==========================================================================
// The findings
// ==========================================================================

// What a run noticed about a chart: a value its target could not keep, a
// doubtful value in the input, or a chart written before. Findings never
// change a chart; they are counted for the run's summary and, when asked
// for, kept one by one for the report.

enum class FindingKind : uint8_t {
    NotKept,             // the target has no such field
    Cut,                 // a text cut to the target's field
    LetterReplaced,      // letters the code page could not hold, written "?"
    Changed,             // written otherwise, such as rounded
    OtherForm,           // written in another form that keeps its meaning (detail: a HeldForm)
    Check,               // a doubtful value in the input
    Duplicate,           // a chart written before (detail 1: left out)
    PossibleDuplicate,   // the same name and date as a chart before, another moment or place
    ZoneAgrees,          // the zone check found the zone right; counted, never reported
    ZoneFixed,           // written with the zone of its place, on request
};

// How a value is held in another form that keeps what it means.
enum class HeldForm : uint8_t {
    SavingInZone,      // daylight saving folded into the zone: the same moment
    MeanTimeAsZone,    // local mean time written as a zone of the same offset
};

// The checks of doubtful input data, each a bit of a chart's check mask.
enum class CheckKind : uint8_t {
    ImpossibleDate,
    ClockTimePastDay,
    GregorianBeforeReform,
    ZoneFarFromLongitude,
    LatitudeOutOfRange,
    LongitudeOutOfRange,
    EmptyName,
    NoCoordinates,
    // The verdicts of the zone check (zone_check.h) other than "ok".
    ZoneOfNearbyPlace,
    ZoneNotUsedThere,
    ClockTimeSkipped,
    ClockTimeRepeated,
    ZoneNotChecked,
    ZoneDiffersFromMainCity,   // information, like ZoneNotChecked: no doubt about the chart
    ZoneInUniversalTime,

    ZoneBeyondFourteenHours,
};

constexpr int kCheckKindCount = 16;

constexpr uint16_t CheckBit(CheckKind kind)
{
    return static_cast<uint16_t>(1u << static_cast<unsigned>(kind));
}

struct Finding {
    FindingKind kind;
    ChartField field;
    // The CheckKind of a check; the characters kept of a cut text; the
    // HeldForm of a value in another form; 1 for a duplicate left out; else 0.
    int detail = 0;
    std::string before;   // UTF-8, as the input held it
    std::string after;    // UTF-8, as the target holds it
    std::string text;     // worded for a user
};

// Where a chart came from, as a report names it.
struct FoundChart {
    std::string input;    // the file or folder of the list
    std::string record;   // "12" for the 12th record of a database, the file name of a chart file in a folder
    std::string name;     // UTF-8
};

// The findings of one run: their counts by kind and, when kept, each one
// with the chart it is about, for the report.

// The findings of one kind about one field, counted over the run.
struct FindingGroup {
    FindingKind kind;
    ChartField field;
    int detail;
    long long count;
};

// A finding and the chart it is about.
struct ChartFinding {
    size_t chart;   // index into RunFindings::charts()
    Finding finding;
};

class FindingsReportFile;

class RunFindings {
public:
    // The target the findings of what it kept are about, as the summary
    // names it ("QCK").
    void SetTargetName(std::string name) { target_name_ = std::move(name); }
    void KeepDetails(bool keep) { details_kept_ = keep; }
    // Writes each finding into the report as it comes, with or without
    // keeping it; null stops. The report outlives the findings' run.
    void StreamTo(FindingsReportFile *report) { report_ = report; }

    // Counts the finding; with details kept, keeps it for the chart added
    // last, and with a report, writes it.
    void Add(Finding finding);
    // Counts `count` findings that are never reported one by one.
    void Count(FindingKind kind, ChartField field, int detail, long long count = 1);
    // Starts the findings of another chart; with details kept or a report only.
    void AddChart(FoundChart chart);

    bool empty() const { return groups_.empty(); }
    bool details_kept() const { return details_kept_; }
    // Whether each finding is wanted with its chart and texts, kept or written.
    bool described() const { return details_kept_ || report_ != nullptr; }
    const std::vector<FindingGroup> &groups() const { return groups_; }
    const std::vector<FoundChart> &charts() const { return charts_; }
    const std::vector<ChartFinding> &details() const { return details_; }

    // One line per group, in a fixed order: what the target could not keep,
    // what it holds in another form, the checks of doubtful data, the zones,
    // the duplicates. "QCK: 312 charts lost their notes", "Check: 3 charts
    // have an impossible date or month".
    std::vector<std::string> SummaryLines() const;

    // The findings so far are of the outputs ended, written or not.
    void MarkOutputEnd();
    // Forgets the findings since the last output ended, of charts that no
    // output holds: an aborted run's unit under way.
    void DropAfterLastOutput();

private:
    // Add's and AddComposed's work besides the report.
    void CountAndKeep(Finding finding);

    std::string target_name_;
    bool details_kept_ = false;
    std::vector<FindingGroup> groups_;
    std::vector<FoundChart> charts_;
    std::vector<ChartFinding> details_;
    FindingsReportFile *report_ = nullptr;
    FoundChart current_chart_;   // the chart of the findings being written
    // What the findings held at the last output's end.
    std::vector<FindingGroup> ended_outputs_groups_;
    size_t ended_outputs_charts_ = 0;
    size_t ended_outputs_details_ = 0;
};

// The kinds of finding a user tells apart, in the summary's order: what the
// target could not keep, what it holds in another form, the checks of
// doubtful data, the zones, the duplicates.
enum class FindingClass { NotKept, OtherForm, Check, Zone, Duplicate };
FindingClass ClassOfFinding(FindingKind kind, int detail);

// The columns of one finding as the report and the windows' findings table
// show them: input, record, name, field, before, after, finding.
constexpr size_t kFindingColumnCount = 7;
std::array<std::string_view, kFindingColumnCount> FindingFields(const FoundChart &chart, const Finding &finding);
std::array<std::string, kFindingColumnCount> FindingColumns(const RunFindings &findings, const ChartFinding &entry);
// Appends the finding's line of the report, CR LF ended, to `text`.
void AppendReportLine(std::string &text, const FoundChart &chart, const Finding &finding);

// ==========================================================================
// The report of the findings
// ==========================================================================

// The report of a run's findings: a header line, then one CSV line per chart
// and finding with the columns input, record, name, field, before, after,
// finding (RFC 4180 quoting, UTF-8 after its byte-order mark, CR LF).

// The report written while the run finds: its lines go out in pieces, so a
// run of a million charts keeps none of them (NUM keeps six fields fewer
// than AAF, and a report of a million charts takes 700 MB). Like every
// output it is written beside its place and put there only when complete.
class FindingsReportFile {
public:
    Result Open(const std::string &path);
    void Append(const FoundChart &chart, const Finding &finding);
    // Writes what is left and puts the report in its place.
    Result Commit();
    // Leaves its place as it was, and an earlier report there: the report
    // of an aborted run tells of charts it never wrote.
    void Discard();

private:
    void WritePending();

    files::SafeOutputFile file_;
    std::string path_;
    std::string pending_;   // the piece being filled
    bool failed_ = false;
};

// The report of findings kept with their charts (RunFindings::KeepDetails).
Result WriteFindingsReport(const RunFindings &findings, files::ByteSink &sink);
Result SaveFindingsReport(const RunFindings &findings, const std::string &path);

// ==========================================================================
// What each format holds, and how a target's records are read back
// ==========================================================================

// The members a format has a place for. A member it lacks is reported as
// not kept; one it has is compared.
struct FormatHolds {
    bool sex;
    bool clock_time;
    bool zone;
    bool place;
    bool coordinates;
    bool altitude;
    bool notes;
    // The forename and the surname are one text, the forename first.
    bool name_as_one_text;
    // The place and its country are one text, "Szeged (Hungary)".
    bool place_with_country;
};

// What each format holds, for the charts read from it as for those written.
extern const FormatHolds kAafHolds;
extern const FormatHolds kQckHolds;
extern const FormatHolds kCsvHolds;
extern const FormatHolds kNumHolds;
extern const FormatHolds kMorinusHolds;
extern const FormatHolds kTalmironHolds;

struct WrittenChart;

// How a target's output is read back. The run collects the charts of every
// target but QCK as AAF records (the exchange); `from_exchange` makes the
// target's own record of a chart read back from that exchange record and
// reads it in turn, in place. Null where the collected record is the output.
struct WrittenForm {
    const char *name;   // "QCK", as the summary names the target
    const FormatHolds &holds;
    void (*from_exchange)(WrittenChart &written, const UpperHalf &page);
};

extern const WrittenForm kAafWritten;
extern const WrittenForm kQckWritten;
extern const WrittenForm kCsvWritten;
extern const WrittenForm kNumWritten;
extern const WrittenForm kMorinusWritten;

// ==========================================================================
// The review of a run
// ==========================================================================

// How a run treats zones: not at all, checked, or checked and fixed.
enum class ZoneChecking : uint8_t { Off, Check, Fix };

// A chart as read from its input, with its notes, what its reader noted and
// what its format holds: a member the input format has no place for holds
// a default, which no target can lose.
struct InputChart {
    const Chart &chart;
    std::string_view notes;
    const ChartReadNotes &read_notes;
    const FormatHolds &holds;
    // The bytes of the database record it was read from, up to the next
    // record, where the record written for it, in the same format, is read
    // back just as the chart was read (the same month tables, texts as
    // bytes of the code page); else empty.
    std::string_view record = {};
};

// Where a chart comes from: the entry of the list, and the record number of
// a database (from 1) or the path of a chart file.
struct ChartSource {
    const std::string &input;
    int record;
    const std::string *chart_file;
};

// A flagged chart's zone and daylight saving as the run writes them, when
// asked to fix zones.
struct ZoneFix {
    double zone;
    int32_t dst_code;
};

class AAF;
class QCK;
struct DuplicateMatch;

// The review of a run's charts, in step with the conversion on the run's
// own thread: each chart is checked before it is written, looked for among
// the charts of its output written before, and compared with the record
// written for it. The review reads only what the run hands it for the chart
// under way, and the output store's records of the unit under way.
class RunReview {
public:
    // Checking zones loads the time-zone database; without it, zone_failure()
    // says why and the charts go unchecked.
    RunReview(RunFindings &findings, const WrittenForm &form, int code_page, bool skip_duplicates,
              ZoneChecking zone_checking);
    ~RunReview();
    RunReview(const RunReview &) = delete;
    RunReview &operator=(const RunReview &) = delete;

    // Checks the chart about to be written into `output` and looks for an
    // earlier chart of the unit it duplicates, as it will be written (with
    // the zone of its place, where that is fixed). False when it is to be
    // left out. A database chart is the one its input store has just read.
    bool Admit(const AAF &input_store, const ChartSource &source, const AAF &output);
    bool Admit(const AAF &input_store, const ChartSource &source, const QCK &output);
    bool Admit(const QCK &input_store, const ChartSource &source, const AAF &output);
    bool Admit(const QCK &input_store, const ChartSource &source, const QCK &output);
    // A chart file's chart; `input` must hold until the chart is compared.
    bool Admit(const InputChart &input, const ChartSource &source, const AAF &output);
    bool Admit(const InputChart &input, const ChartSource &source, const QCK &output);
    // The zone the chart admitted last is to be written with; null when it
    // keeps its own.
    const ZoneFix *zone_fix() const;
    // Why zones could not be checked; succeeded when they could or were not
    // asked for.
    const Result &zone_failure() const;
    // Compares the chart admitted last with the record appended last to the
    // output store.
    void CompareWritten(const AAF &output);
    void CompareWritten(const QCK &output);
    // Duplicates are looked for within one output.
    void EndUnit();

private:
    // The chart review, the search for duplicates and the chart under way.
    struct Parts;

    template <typename Output>
    bool AdmitChart(const ChartSource &source, const Output &output);
    // What a left-out chart holds that the chart it duplicates, written at
    // `written_at` in `output`, does not.
    std::string LeftOutTexts(const AAF &output, int64_t written_at);
    std::string LeftOutTexts(const QCK &output, int64_t written_at);
    void ReportDuplicate(const DuplicateMatch &match, const ChartSource &source, const std::string &left_out_texts);

    RunFindings &findings_;
    std::unique_ptr<Parts> parts_;
};

// ==========================================================================
// The chart listing's checks
// ==========================================================================

class ZoneChecker;

// The checks the chart listing shows beside each chart: those of doubtful
// data and, when asked for, the zone check's verdict other than "ok".
class ListingChecks {
public:
    // With `zones`, loads the time-zone database; where it cannot, the zones
    // go unchecked and `failure` says why.
    ListingChecks(bool zones, Result &failure);
    ~ListingChecks();
    ListingChecks(const ListingChecks &) = delete;
    ListingChecks &operator=(const ListingChecks &) = delete;

    // The checks the chart fails, as a mask of CheckBit.
    uint16_t Of(const Chart &chart, const ChartReadNotes &notes);

private:
    std::unique_ptr<ZoneChecker> zone_checker_;
};

// "impossible date; empty name": the checks of `mask` as the listing shows them.
std::string CheckNames(uint16_t mask);

// ==========================================================================
// A chart's values as a user sees them
// ==========================================================================

// A chart's values as the chart listing and the findings show them to a
// user: the same text for the same value wherever it is shown.

// "05.06.1855 Gregorian", "12.03.1540 Julian"; "" for a chart without a date.
std::string DateText(const Chart &chart);
// "05.06.1855": day, month and year as given, without the calendar.
std::string DayMonthYearText(int day, int month, int year);
// "10:48" or "10:48:35"; hours beyond 24 as they are.
std::string ClockTimeText(double hours);
// "UTC+01:00", from a zone that is west positive.
std::string ZoneText(double zone);
// "daylight saving +1 h", "local mean time", "" for none.
std::string DaylightSavingText(int dst_code);
// The zone and its daylight saving: "UTC+01:00, daylight saving +1 h".
std::string ZoneAndSavingText(const Chart &chart);
// The same with the offset a chart in local mean time holds as its zone:
// "local mean time (UTC+05:08:52)".
std::string ZoneOffsetAndSavingText(const Chart &chart);
// "46°15'40\"N", "20°07'E"; the seconds only where there are any.
std::string LatitudeText(double degrees);
std::string LongitudeText(double degrees);

// ==========================================================================
// CSV fields, for the report and the listing
// ==========================================================================

// The fields of the CSV texts the review writes for spreadsheets (the
// findings report, the chart listing): RFC 4180, lines ending in CR LF.

// A CSV field, quoted when it holds a comma, a quote or a line break, its
// quotes doubled.
void AppendCsvField(std::string &line, std::string_view field);

// The fields, separated by commas, and the line end.
template <typename Fields>
void AppendCsvLine(std::string &text, const Fields &fields)
{
    bool first = true;
    for (const auto &field : fields) {
        if (!first)
            text += ',';
        first = false;
        AppendCsvField(text, field);
    }
    text += "\r\n";
}
