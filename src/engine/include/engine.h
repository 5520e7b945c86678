#pragma once
// The conversion engine as the command line and the windows see it: the
// targets, the run of a list's inputs into its outputs, the outputs' names
// and unit numbers, the file list, and the chart listing. No window toolkit
// and no terminal: a front end follows a run through RunObserver.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "encodings.h"
#include "files.h"
#include "review.h"

// ==========================================================================
// The targets
// ==========================================================================

// The five targets in one table: how the command line names each, the
// caption the windows list it under (in this order), the output it writes
// and the writer that writes it. A run collects its charts as QCK records
// for the QCK target and as AAF records for all others; CSV, NUM and
// Morinus outputs are written from those AAF records.

class AAF;
class QCK;

enum class Target { Aaf = 0, Qck = 1, Num = 2, Csv = 3, Hor = 4 };

// The stores a run collects its output charts in.
struct OutputStores {
    AAF &aaf;
    QCK &qck;
};

struct TargetFormat {
    Target target;
    const char *name;        // "aaf", as the command line takes it
    const char *caption;     // "AAF (MegaStar, AstroSys)"
    const char *extension;   // of the output file, "" for a folder
    bool writes_folder;
    bool collects_qck;       // its charts are QCK records, not AAF ones
    // Writes the collected charts to `path`; `code_page` is that of their
    // texts.
    Result (*write)(const OutputStores &stores, const std::string &path, int code_page);
    // How the review reads back what was written for a chart.
    const WrittenForm &written;
};

extern const std::array<TargetFormat, 5> kTargetFormats;

const TargetFormat &FormatOf(Target target);

// The target of a command-line name, or null.
const TargetFormat *TargetNamed(std::string_view name);

// The charts of an AAF store as a folder of Morinus chart files, one per
// record, their texts bytes of `code_page`. A folder there before is
// replaced as a whole, and kept as it was when a chart cannot be written.
Result WriteMorinusFolder(AAF &store, const std::string &folder, int code_page);

// ==========================================================================
// The outputs' names
// ==========================================================================

// Where the output units of a run go. A unit never replaces an output that the
// same run wrote, nor one of the run's own input files, nor a folder that
// holds one: such a unit gets "_2", "_3" ... before its extension (for a
// Morinus folder, at the end of the folder name). Outputs of earlier runs are
// replaced, or kept beside the new ones named the same way.

// The name of an input without its folder and without its extension (the text
// from the name's last "." on): "c:\data\my.file.aaf" gives "my.file".
std::string UnitNameOfInput(const std::string &entry);

// The name of a folder input: its last name, whole ("c:\data\charts.2023"
// gives "charts.2023"); "charts" for a folder that has none, a root.
std::string UnitNameOfFolder(const std::string &entry);

// The name of the unit an entry of the list gives in separate files: a
// folder's or an input's.
std::string UnitNameOfEntry(const std::string &entry);

// The folder and the name joined with one path separator.
std::string JoinOutputPath(const std::string &folder, const std::string &name);

// What a run does with an output of an earlier run of the same name.
enum class EarlierOutputs { Replace, KeepBoth };

struct ClaimedOutput {
    std::string path;
    bool replaces = false;   // an earlier output has that name
};

class OutputNames {
public:
    explicit OutputNames(const std::vector<std::string> &input_paths,
                         EarlierOutputs earlier = EarlierOutputs::Replace);

    // The path for a unit named `name` in `folder`, with `extension` (empty for
    // a Morinus folder); the path is taken by this run from now on.
    ClaimedOutput Claim(const std::string &folder, const std::string &name, const std::string &extension);

    // Takes `path` for another file of the run, such as its report, so that
    // no unit is given it; false, and nothing taken, when it is an input.
    bool Reserve(const std::string &path);

private:
    bool Taken(const std::string &path, const std::string &key, bool folder) const;

    EarlierOutputs earlier_;
    std::set<std::string> input_keys_;
    std::set<std::string> claimed_keys_;
};

// ==========================================================================
// Unit numbers
// ==========================================================================

// The unit number that tells apart the "talmiron" and "alldata" outputs of
// different runs: the local time in steps of 1/32768 day (about 2.64 s),
// counted modulo 2^20, so it starts again from 0 every 32 days.

// Days since 30 December 1899, 00:00, with the time of day as the fraction.
double DayCount(int year, int month, int day, int hour, int minute, double second);

// The local date and time of `moment` as such a day count.
double LocalDayCount(std::chrono::system_clock::time_point moment);

int UnitNumber(double day_count);

// Where the run takes the current day count from; tests fix it.
using DayCountClock = std::function<double()>;
double CurrentLocalDayCount();

// ==========================================================================
// The file list
// ==========================================================================

// The list of input files: sorted without regard to letter case, each path
// once, as the system compares paths (without regard to letter case on
// Windows). Every entry keeps the letters it was given: the outputs are
// named after them.

// The list's order: alphabetical without regard to letter case; entries that
// differ only in case keep a fixed order, so equal entries end up side by side.
bool ListedBefore(const std::string &left, const std::string &right);

// The form in which a chosen path is listed: absolute and normal, its letters
// as given.
std::string ListEntryForm(const std::string &path);

// A path as a system compares it: lower-cased where letter case does not
// tell files apart (Windows), as it is elsewhere.
std::string FoldedAsTheSystemCompares(std::string path, files::PathStyle style = files::kHostPathStyle);

// One spelling per file: absolute, with links and "." / ".." resolved as far
// as the path exists, folded as the system compares names.
std::string RealPathKey(const std::string &path);

// Adds `paths` to `list`, which is sorted and free of duplicates before and
// after the call; a path the list holds already, in whatever letter case the
// system takes for the same, keeps its listed spelling.
void AddToFileList(std::vector<std::string> &list, const std::vector<std::string> &paths);

// The extension of an entry: the text from its last ".", provided no folder
// separator follows it; otherwise empty. Compared without regard to letter
// case by the run.
std::string EntryExtension(const std::string &entry, files::PathStyle style = files::kHostPathStyle);

// ==========================================================================
// The conversion run
// ==========================================================================

// The conversion run: reads every chart of the listed inputs into the output
// store of the chosen target and writes the output units. It knows nothing of
// windows or terminals; what happens at its fixed points goes through
// RunObserver, which the window and the command line implement.

enum class Mode { SeparateFiles = 0, AllInOne = 1 };

struct RunSettings {
    Target target = Target::Aaf;
    Mode mode = Mode::SeparateFiles;
    std::string output_folder;
    int code_page = kDefaultCodePage;   // of the texts; see encodings.h
    // A chart that duplicates one written before into the same output is
    // left out; without it, only reported.
    bool skip_duplicates = false;
    // Each chart's offset checked against the time-zone database, and on
    // request a flagged chart written with the zone of its place.
    ZoneChecking zone_checking = ZoneChecking::Off;
    // Every finding is kept with its chart, for a report; without it, only
    // their counts.
    bool keep_findings = false;
    // Where the run writes the report of its findings as it finds them;
    // none when empty.
    std::string report_path;
    // An output of an earlier run of a unit's name is replaced, or kept
    // beside the new one ("_2", "_3" ...); a Morinus folder is replaced as a
    // whole, never written into.
    EarlierOutputs earlier_outputs = EarlierOutputs::Replace;
};

// The run's fixed points, in the order the run reaches them.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // Show the record counter.
    virtual void ShowCounter(int counter) = 0;
    // Let the front end handle pending events: an Abort click lands here.
    virtual void ProcessPendingEvents() = 0;
    // Entry `index` of the list is being converted (pass 2 selects it).
    virtual void SelectEntry(int index) = 0;
    // The run's whole chart count so far and the list entry under way (-1
    // before the first), given just before each ShowCounter; for front ends
    // that show progress over all units.
    virtual void ShowProgress(long long /*charts_in_run*/, int /*entry_index*/) {}
};

struct WrittenOutput {
    std::string path;
    int charts = 0;
    bool replaced = false;   // of an earlier run
};

struct RunReport {
    bool started = false;   // false: empty list, nothing done, nothing to show
    bool aborted = false;
    std::vector<WrittenOutput> written;
    std::vector<Result> failed;    // the outputs not written (the report among them), each with its reason
    std::vector<Result> skipped;   // the inputs passed over, as their readers said why
    // Charts read from Morinus files with a character that the code page
    // cannot hold, written "?".
    int charts_with_lost_characters = 0;
    // Why the zones were not checked, though asked for: a zone of the
    // time-zone data could not be read.
    Result zone_check_failure;
    int code_page = kDefaultCodePage;
    // What the target could not keep, doubtful input and duplicates. They
    // never make a run fail.
    RunFindings findings;
    // The report of the findings, when it was written; the one asked for,
    // left as it was, when the run was aborted.
    std::string report_path;
    std::string report_not_written;

    // Every input read and every output written.
    bool Succeeded() const { return !aborted && failed.empty() && skipped.empty() && zone_check_failure; }
    bool ConvertedNothing() const { return written.empty() && failed.empty(); }
};

// One run over a list of inputs with the four stores the front end owns.
class ConversionRun {
public:
    ConversionRun(AAF &output_aaf, QCK &output_qck, AAF &input_aaf, QCK &input_qck);

    // Pass 1 reads the chart files (.hor: Talmiron or Morinus), pass 2 the
    // AAF and QCK files and the folders of chart files, each in list order. `abort_flag` is the front end's Abort flag: cleared at the
    // start, tested after every record.
    RunReport Run(const std::vector<std::string> &list, const RunSettings &settings,
                  RunObserver &observer, bool &abort_flag);

    // Ends a run under way as Abort does; for a window that is being closed.
    void RequestStop() { stop_requested_ = true; }
    bool running() const { return running_; }

    // The source of the unit numbers' local time; tests fix it.
    void SetClock(DayCountClock clock) { clock_ = std::move(clock); }

private:
    AAF &output_aaf_;
    QCK &output_qck_;
    AAF &input_aaf_;
    QCK &input_qck_;
    bool stop_requested_ = false;
    bool running_ = false;
    DayCountClock clock_ = CurrentLocalDayCount;
};

// How a run ends, in the lines both windows and the command line show.
struct RunClosing {
    // "Successful conversion!", "Conversion aborted!" with what was written
    // before, what was written ("Wrote 3 charts into 2 outputs.") or that no
    // chart was found; empty for a run that never started.
    std::string headline;
    // "Wrote PATH: 3 charts" or "Replaced PATH: 3 charts", one for each
    // output.
    std::vector<std::string> written;
    // That Morinus charts lost characters to the code page, then one line
    // for each output not written and each input passed over, with its
    // reason.
    std::vector<std::string> warnings;
    // A line for each kind of finding, with its count; of an aborted run,
    // only those of the charts written.
    std::vector<std::string> findings;
};

RunClosing ClosingOf(const RunReport &report);

// The window's closing message: the headline, then the warnings, then the
// findings.
std::string FinalMessage(const RunReport &report);

// ==========================================================================
// The chart listing
// ==========================================================================

// The chart listing: every chart of a list's inputs read as a run reads
// them, with nothing written, as rows of the columns the command line and
// the chart viewers show. A row keeps numbers and one offset into a block of
// texts; its cells are worded only when asked for, so a million charts fit.

// The columns, in the order listing_text::kColumnTitles names them. The
// chart viewers show them all; the command line's --list all but the sex and
// the notes (listing_output.cpp).
enum class ListingColumn : uint8_t {
    Input, Name, Sex, Date, ClockTime, Zone, Place, Country, Latitude, Longitude, Checks, Notes,
};

constexpr int kListingColumnCount = 12;

// An input of the list that was read, and where its rows lie in read order,
// which is the rows' order until they are sorted.
struct ListedInput {
    std::string path;
    std::string encoding;   // "code page 1250", "Unicode"
    size_t first_row = 0;
    size_t row_count = 0;
};

class ChartListing {
public:
    // The inputs read, in list order, and those passed over, each with the
    // reason its reader or store gave.
    const std::vector<ListedInput> &inputs() const { return inputs_; }
    const std::vector<Result> &passed_over() const { return passed_over_; }

    size_t row_count() const { return rows_.size(); }
    // The cell of the `row`th row in the present order, UTF-8.
    std::string Cell(size_t row, ListingColumn column) const;
    // The input the `row`th row in the present order belongs to.
    const ListedInput &InputOf(size_t row) const;
    // Rows whose cells are as wide as any: the first ones and the last of
    // each input, whose record number is its largest; for a viewer to size
    // its columns by without wording a million rows.
    std::vector<size_t> RowsToMeasure() const;

    // Orders the rows by `column`; rows that compare equal keep their order,
    // so an earlier sort by another column orders them within this one.
    void Sort(ListingColumn column, bool descending);

private:
    friend class ListingReader;

    // One chart: its numbers, its checks and where its texts begin.
    struct Row {
        double clock_time;
        double zone;
        double latitude;
        double longitude;
        // Surname, forename, place, country and notes, then, for a chart
        // file of a folder, its file name; each ends in a NUL.
        size_t texts;
        uint32_t input;
        // The record of a database, from 1; 0 for a chart file.
        uint32_t record;
        int32_t year;
        int32_t month;
        int32_t day;
        int32_t dst_code;
        uint8_t gregorian;
        char sex;   // '\0' where the input's format holds none
        uint16_t checks;
    };

    // The texts of a row, by their place among them.
    enum TextIndex { kSurname, kForename, kPlace, kCountry, kNotes, kFileName };

    // The `index`th text of a row.
    std::string_view Text(const Row &row, int index) const;
    std::string NameText(const Row &row) const;
    std::string InputText(const Row &row) const;
    bool Before(const Row &left, const Row &right, ListingColumn column) const;

    std::vector<ListedInput> inputs_;
    std::vector<Result> passed_over_;
    std::vector<Row> rows_;
    std::string texts_;
    // The rows in their present order, as indices into rows_.
    std::vector<uint32_t> order_;
    // Whether each input is a folder, whose rows carry a file name.
    std::vector<bool> input_is_folder_;
};

// How a listing reads its inputs.
struct ListingSettings {
    int code_page = kDefaultCodePage;   // of the texts
    // The checks column holds the zone check's verdicts too.
    bool check_zones = false;
};

// Reads every chart of the entries in `list` (AAF and QCK databases, chart
// files, folders of chart files) as `settings` say, in list order; unknown
// extensions and inputs that cannot be read are passed over as the run
// passes them over, and so is time-zone data that cannot be read, named by
// its zone. `stop`, when given, ends the reading early once it is set; the
// listing then holds what was read.
ChartListing ListCharts(const std::vector<std::string> &list, const ListingSettings &settings,
                        const std::atomic<bool> *stop = nullptr);
