#include "engine.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "aaf.h"
#include "chart_files.h"
#include "chart.h"
#include "encodings.h"
#include "qck.h"
#include "review.h"
#include "user_texts.h"

namespace {

// What the reader of a chart noted that its chart cannot show.
const ChartReadNotes &ReadNotesOf(const AAF &store)
{
    return store.read_notes;
}

const ChartReadNotes &ReadNotesOf(const QCK &store)
{
    return store.read_notes;
}

const ChartReadNotes &ReadNotesOf(const ChartFileReader &reader)
{
    return reader.read_notes();
}

// A chart's further lines: an AAF record's notes; QCK has none.
std::string_view NotesOf(const AAF &store)
{
    return FieldText(store.notes);
}

std::string_view NotesOf(const QCK &)
{
    return {};
}

// The sex of a QCK chart is its store's default, not the file's.
const FormatHolds &HoldsOf(const AAF &)
{
    return kAafHolds;
}

const FormatHolds &HoldsOf(const QCK &)
{
    return kQckHolds;
}

// The encoding of a database's texts: an AAF file may be in UTF-8, a QCK
// file is always in the code page.
std::string DatabaseEncoding(const AAF &store, int code_page)
{
    return message_text::TextEncodingName(store.text_encoding(), code_page);
}

std::string DatabaseEncoding(const QCK &, int code_page)
{
    return message_text::TextEncodingName(TextEncoding::CodePage, code_page);
}

// The rank of every check mask in the text order of its CheckNames, so that
// sorting by the checks column orders rows as the column reads.
std::vector<uint16_t> RankCheckTexts()
{
    // One entry for each combination of check bits; a mask must fit the 16 bits in which a row
    // keeps it.
    std::vector<uint16_t> masks(1u << kCheckKindCount);
    for (size_t mask = 0; mask < masks.size(); ++mask)
        masks[mask] = static_cast<uint16_t>(mask);
    std::vector<std::string> texts(masks.size());
    for (size_t mask = 0; mask < masks.size(); ++mask)
        texts[mask] = CheckNames(static_cast<uint16_t>(mask));
    std::stable_sort(masks.begin(), masks.end(),
                     [&](uint16_t left, uint16_t right) { return texts[left] < texts[right]; });
    // Turns the sorted list round, from position to mask into mask to position: if mask 5 stands
    // at position 2, ranks[5] becomes 2. Comparing two rows then takes two lookups and no text.
    std::vector<uint16_t> ranks(masks.size());
    for (size_t rank = 0; rank < masks.size(); ++rank)
        ranks[masks[rank]] = static_cast<uint16_t>(rank);
    return ranks;
}

}  // namespace

// Reads the inputs into a listing, one reader and one pair of stores for all.
class ListingReader {
public:
    ListingReader(ChartListing &listing, int code_page, bool check_zones, const std::atomic<bool> *stop)
        : listing_(listing), code_page_(code_page), page_(CodePageOrDefault(code_page)), stop_(stop),
          store_(std::make_unique<AAF>()), qck_(std::make_unique<QCK>()), chart_files_(code_page),
          checks_(check_zones, zone_failure_)
    {
        store_->SetTextCodePage(code_page);
        if (!zone_failure_)
            listing_.passed_over_.push_back(zone_failure_);
    }

    // An entry of the list; one reached before is passed by in silence.
    void ReadEntry(const std::string &path)
    {
        if (IsFolder(path)) {
            ReadFolder(path);
            return;
        }
        if (!inputs_reached_.FirstTimeOfFile(path))
            return;
        const std::string extension = LowerAscii(EntryExtension(path));
        if (extension == ".aaf" || extension == ".qck")
            ReadDatabaseFile(path);
        else if (extension == ".hor")
            ReadChartFile(path);
        else
            PassOver(path, failure_text::kUnknownExtension);
    }

    // Without a flag the reading cannot be stopped. Relaxed order is enough because only the
    // flag's own value matters here.
    bool stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

private:
    void ReadDatabaseFile(const std::string &path)
    {
        if (LowerAscii(EntryExtension(path)) == ".aaf")
            ReadDatabase(*store_, path);
        else
            ReadDatabase(*qck_, path);
    }

    template <typename Store>
    void ReadDatabase(Store &store, const std::string &path)
    {
        if (!store.Load(path.c_str())) {
            PassOver(path, store.last_error);
            return;
        }
        ListedInput &input = BeginInput(path, false);
        input.encoding = DatabaseEncoding(store, code_page_);
        uint32_t record = 0;
        do {
            store.ParseRecord();
            AddRow(store, ++record, ReadNotesOf(store), {}, NotesOf(store), HoldsOf(store).sex);
        } while (!stopped() && store.NextRecord());
        EndInput();
    }

    enum class ChartFileKind { None, Talmiron, Morinus };

    // A chart file read on its own or in a folder; None when it was passed
    // over.
    ChartFileKind ReadOneChartFile(const std::string &path, std::string_view file_name)
    {
        if (const Result loaded = chart_files_.Load(path); !loaded) {
            PassOver(path, loaded.reason());
            return ChartFileKind::None;
        }
        const ChartFileKind kind = chart_files_.AsTalmiron(*store_)  ? ChartFileKind::Talmiron
                                   : chart_files_.AsMorinus(*store_) ? ChartFileKind::Morinus
                                                                     : ChartFileKind::None;
        if (kind == ChartFileKind::None)
            PassOver(path, failure_text::kNotAMorinusChartFile);
        else
            AddRow(*store_, 0, ReadNotesOf(chart_files_), file_name,
                   kind == ChartFileKind::Morinus ? chart_files_.morinus_notes() : std::string_view(), true);
        return kind;
    }

    // Morinus files hold their texts as Unicode; Talmiron files in the code page.
    std::string EncodingOf(ChartFileKind kind) const
    {
        return kind == ChartFileKind::Morinus ? listing_text::kUnicodeEncoding
                                              : message_text::TextEncodingName(TextEncoding::CodePage, code_page_);
    }

    void ReadChartFile(const std::string &path)
    {
        // Begun before the file is read because AddRow ties its row to the last input; if no row
        // comes, the input is dropped again.
        BeginInput(path, false);
        const ChartFileKind kind = ReadOneChartFile(path, {});
        if (kind == ChartFileKind::None) {
            DropInput();
            return;
        }
        listing_.inputs_.back().encoding = EncodingOf(kind);
        EndInput();
    }

    // The chart files directly inside a folder, in the run's order, then its
    // databases, each an input of its own as if listed after the folder. A
    // folder that holds no chart that could be read, none read before and no
    // database is passed over.
    void ReadFolder(const std::string &folder)
    {
        FolderInputs inputs;
        const Result listed = ListFolder(folder, inputs);
        if (!inputs_reached_.FirstTimeOfFolder(inputs))
            return;
        if (!listed) {
            PassOver(folder, failure_text::NotReadable(listed.reason()));
            return;
        }
        ReadFolderChartFiles(folder, inputs);
        for (const FolderFile &database : inputs.databases) {
            if (stopped())
                return;
            if (inputs_reached_.FirstTimeInFolder(inputs, database))
                ReadDatabaseFile(database.path);
        }
    }

    void ReadFolderChartFiles(const std::string &folder, const FolderInputs &inputs)
    {
        BeginInput(folder, true);
        bool kinds_read[3] = {};
        bool read_before = false;
        for (const FolderFile &file : inputs.chart_files) {
            if (stopped())
                break;
            if (!inputs_reached_.FirstTimeInFolder(inputs, file)) {
                read_before = true;
                continue;
            }
            const std::string file_name = EntryFileName(file.path);
            kinds_read[static_cast<int>(ReadOneChartFile(file.path, file_name))] = true;
        }
        if (!kinds_read[static_cast<int>(ChartFileKind::Talmiron)] &&
            !kinds_read[static_cast<int>(ChartFileKind::Morinus)]) {
            DropInput();
            if (!stopped() && !read_before && inputs.databases.empty())
                PassOver(folder, failure_text::kNoChartFiles);
            return;
        }
        std::string &encoding = listing_.inputs_.back().encoding;
        for (const ChartFileKind kind : {ChartFileKind::Talmiron, ChartFileKind::Morinus}) {
            if (kinds_read[static_cast<int>(kind)])
                encoding += (encoding.empty() ? "" : ", ") + EncodingOf(kind);
        }
        EndInput();
    }

    // The input whose rows follow; an input without any is dropped.
    ListedInput &BeginInput(const std::string &path, bool folder)
    {
        ListedInput input;
        input.path = path;
        input.first_row = listing_.rows_.size();
        listing_.inputs_.push_back(std::move(input));
        listing_.input_is_folder_.push_back(folder);
        // The reference holds until the next input is pushed, which may move the vector's
        // elements.
        return listing_.inputs_.back();
    }

    // Only for an input without rows: rows refer to their input by index, and the next input begun
    // takes the freed place.
    void DropInput()
    {
        listing_.inputs_.pop_back();
        listing_.input_is_folder_.pop_back();
    }

    void EndInput()
    {
        // Inputs are read one after another, so an input's rows lie together: begun at row 40,
        // with 52 rows now read, it has 12.
        ListedInput &input = listing_.inputs_.back();
        input.row_count = listing_.rows_.size() - input.first_row;
    }

    // Also called for single files of a folder, so a folder can be among the inputs while some of
    // its files are listed here.
    void PassOver(const std::string &path, const std::string &reason)
    {
        listing_.passed_over_.push_back(Result::Failed(reason).About(path));
    }

    void AddRow(const Chart &chart, uint32_t record, const ChartReadNotes &notes, std::string_view file_name,
                std::string_view chart_notes, bool holds_sex)
    {
        ChartListing::Row row;
        row.clock_time = chart.clock_time;
        row.zone = chart.zone;
        row.latitude = chart.latitude;
        row.longitude = chart.longitude;
        row.texts = listing_.texts_.size();
        row.input = static_cast<uint32_t>(listing_.inputs_.size() - 1);
        row.record = record;
        row.year = chart.year;
        // The date as the file has it, beside the check that doubts it, not
        // as its reader brought it into range.
        row.month = notes.impossible_date ? notes.input_month : chart.month;
        row.day = notes.impossible_date ? notes.input_day : chart.day;
        row.dst_code = chart.dst_code;
        row.gregorian = chart.gregorian;
        row.sex = holds_sex ? chart.sex : '\0';
        row.checks = checks_.Of(chart, notes);
        for (std::string_view text : {FieldText(chart.surname), FieldText(chart.forename), FieldText(chart.place),
                                      FieldText(chart.country), chart_notes}) {
            AppendUtf8FromCodePage(listing_.texts_, text, page_);
            listing_.texts_ += '\0';
        }
        if (!file_name.empty()) {
            listing_.texts_ += file_name;
            listing_.texts_ += '\0';
        }
        listing_.order_.push_back(static_cast<uint32_t>(listing_.rows_.size()));
        listing_.rows_.push_back(row);
    }

    ChartListing &listing_;
    int code_page_;
    const UpperHalf &page_;
    const std::atomic<bool> *stop_;
    // Each holds a whole file, so they live on the heap.
    std::unique_ptr<AAF> store_;
    std::unique_ptr<QCK> qck_;
    ChartFileReader chart_files_;
    Result zone_failure_;   // why zones go unchecked; before checks_, which sets it
    ListingChecks checks_;
    InputsReached inputs_reached_;
};

ChartListing ListCharts(const std::vector<std::string> &list, const ListingSettings &settings,
                        const std::atomic<bool> *stop)
{
    ChartListing listing;
    ListingReader reader(listing, settings.code_page, settings.check_zones, stop);
    for (const std::string &path : list) {
        if (reader.stopped())
            break;
        reader.ReadEntry(path);
    }
    return listing;
}

// Steps over `index` NUL-ended texts from the row's offset: with "Berg" and "Anna" stored, index 1
// skips 4 + 1 bytes and lands on "Anna". Index 4 may be asked for only when the row's input is a
// folder; for other rows it would run into the next row's surname or past the last text.
std::string_view ChartListing::Text(const Row &row, int index) const
{
    const char *text = texts_.data() + row.texts;
    for (int i = 0; i < index; ++i)
        text += std::strlen(text) + 1;
    return text;
}

// A forename of nothing but stars and spaces, which AAF writes for none, is
// left out.
std::string ChartListing::NameText(const Row &row) const
{
    return ShownNameOf(Text(row, kSurname), Text(row, kForename));
}

// "clients.aaf #12", "Charts/anna.hor", "anna.hor".
std::string ChartListing::InputText(const Row &row) const
{
    const std::string file_name = EntryFileName(inputs_[row.input].path);
    if (input_is_folder_[row.input])
        return file_name + '/' + std::string(Text(row, kFileName));
    return row.record > 0 ? listing_text::RecordOf(file_name, row.record) : file_name;
}

namespace {

// "*" and a blank stand for none, as in AAF.
std::string SexText(char sex)
{
    return sex == '\0' || sex == '*' || sex == ' ' ? std::string() : std::string(1, sex);
}

// The notes' lines, CR LF between them, on one line of a table.
std::string OneLineText(std::string_view text)
{
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            line.append(line.empty() ? "" : " / ").append(text.substr(start, end - start));
        start = end + 1;
    }
    return line;
}

// The chart members the display functions read, from a row's numbers.
template <typename Row>
Chart MomentOf(const Row &row)
{
    // A template because Row is private to ChartListing: a free function cannot name the type but
    // can deduce it. The chart's texts are not filled in, so only functions that read the moment's
    // numbers can use the result.
    Chart chart;
    chart.clock_time = row.clock_time;
    chart.zone = row.zone;
    chart.latitude = row.latitude;
    chart.longitude = row.longitude;
    chart.year = row.year;
    chart.month = row.month;
    chart.day = row.day;
    chart.dst_code = row.dst_code;
    chart.gregorian = row.gregorian;
    return chart;
}

}  // namespace

std::string ChartListing::Cell(size_t row_index, ListingColumn column) const
{
    const Row &row = rows_[order_[row_index]];
    switch (column) {
    case ListingColumn::Input: return InputText(row);
    case ListingColumn::Name: return NameText(row);
    case ListingColumn::Date: return DateText(MomentOf(row));
    case ListingColumn::ClockTime: return ClockTimeText(row.clock_time);
    case ListingColumn::Zone: return ZoneAndSavingText(MomentOf(row));
    case ListingColumn::Sex: return SexText(row.sex);
    case ListingColumn::Place: return std::string(Text(row, kPlace));
    case ListingColumn::Country: return std::string(Text(row, kCountry));
    case ListingColumn::Latitude: return LatitudeText(row.latitude);
    case ListingColumn::Longitude: return LongitudeText(row.longitude);
    case ListingColumn::Checks: return CheckNames(row.checks);
    case ListingColumn::Notes: return OneLineText(Text(row, kNotes));
    }
    return {};
}

std::vector<size_t> ChartListing::RowsToMeasure() const
{
    constexpr size_t kFirstRows = 200;
    std::vector<size_t> rows;
    for (size_t row = 0; row < std::min(kFirstRows, rows_.size()); ++row)
        rows.push_back(row);
    // The rows are in read order until sorted, and a viewer measures before.
    for (const ListedInput &input : inputs_) {
        if (input.row_count > 0 && input.first_row + input.row_count > kFirstRows)
            rows.push_back(input.first_row + input.row_count - 1);
    }
    return rows;
}

const ListedInput &ChartListing::InputOf(size_t row) const
{
    return inputs_[rows_[order_[row]].input];
}

bool ChartListing::Before(const Row &left, const Row &right, ListingColumn column) const
{
    const auto by = [](const auto &left_key, const auto &right_key) { return left_key < right_key; };
    switch (column) {
    case ListingColumn::Input:
        if (left.input != right.input || left.record != right.record)
            return by(std::make_pair(left.input, left.record), std::make_pair(right.input, right.record));
        return input_is_folder_[left.input] && Text(left, kFileName) < Text(right, kFileName);
    case ListingColumn::Name:
        return by(std::make_pair(Text(left, kSurname), Text(left, kForename)),
                  std::make_pair(Text(right, kSurname), Text(right, kForename)));
    case ListingColumn::Sex: return SexText(left.sex) < SexText(right.sex);
    case ListingColumn::Date:
        return by(std::make_tuple(left.year, left.month, left.day),
                  std::make_tuple(right.year, right.month, right.day));
    case ListingColumn::ClockTime: return left.clock_time < right.clock_time;
    case ListingColumn::Zone:
        return by(std::make_pair(left.zone, left.dst_code), std::make_pair(right.zone, right.dst_code));
    case ListingColumn::Place: return Text(left, kPlace) < Text(right, kPlace);
    case ListingColumn::Country: return Text(left, kCountry) < Text(right, kCountry);
    case ListingColumn::Notes: return Text(left, kNotes) < Text(right, kNotes);
    case ListingColumn::Latitude: return left.latitude < right.latitude;
    case ListingColumn::Longitude: return left.longitude < right.longitude;
    case ListingColumn::Checks: {
        static const std::vector<uint16_t> ranks = RankCheckTexts();
        return ranks[left.checks] < ranks[right.checks];
    }
    }
    return false;
}

void ChartListing::Sort(ListingColumn column, bool descending)
{
    // Descending swaps the two rows in the comparison and does not reverse the result, so equal
    // rows keep their earlier order here too: sorted by name and then by country descending, the
    // names within each country still ascend.
    if (descending)
        std::stable_sort(order_.begin(), order_.end(),
                         [&](uint32_t left, uint32_t right) { return Before(rows_[right], rows_[left], column); });
    else
        std::stable_sort(order_.begin(), order_.end(),
                         [&](uint32_t left, uint32_t right) { return Before(rows_[left], rows_[right], column); });
}
