#pragma once
// The chart listing: every chart of a list's inputs read as a run reads
// them, with nothing written, as rows of the columns the command line and
// the chart viewers show. A row keeps numbers and one offset into a block of
// texts; its cells are worded only when asked for, so a million charts fit.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "result.h"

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
