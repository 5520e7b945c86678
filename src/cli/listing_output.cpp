/*
 * Prints a chart listing either as aligned text or as CSV, from one shared list of columns. Both
 * ways build their lines in the buffer of a PieceWriter, which passes large pieces on to the
 * stream and writes the rest when it goes out of scope. The aligned form goes through the rows
 * twice, first to measure the columns and then to print, while CSV needs a single pass.
 */
#include "listing_output.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "engine.h"
#include "review.h"
#include "user_texts.h"

namespace {

// Output is gathered into pieces of this size before it is written: one
// write per cell would cost more than the cell.
constexpr size_t kPieceBytes = 1 << 20;

// Copying is ruled out because two writers holding the same piece would both write it on
// destruction.
class PieceWriter {
public:
    // The room beyond the piece size lets the line that crosses the limit fit, as a rule, without
    // a reallocation.
    explicit PieceWriter(std::FILE *out) : out_(out) { piece_.reserve(kPieceBytes + 4096); }
    ~PieceWriter() { Flush(); }
    PieceWriter(const PieceWriter &) = delete;
    PieceWriter &operator=(const PieceWriter &) = delete;

    // The reference stays good across flushes, since a flush empties this same string;
    // PrintListingCsv keeps one for its whole run.
    std::string &piece() { return piece_; }
    void EndLine(const char *line_end)
    {
        piece_ += line_end;
        if (piece_.size() >= kPieceBytes)
            Flush();
    }

private:
    void Flush()
    {
        std::fwrite(piece_.data(), 1, piece_.size(), out_);
        piece_.clear();
    }

    std::FILE *out_;
    std::string piece_;
};

// The characters of a UTF-8 text, as a terminal gives each a column.
size_t DisplayWidth(const std::string &text)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is C3 A9, of which
    // only C3 counts, giving width 1.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The columns printed, a line per chart: the sex and the notes, which the
// chart viewers show too, would stretch a terminal's lines.
constexpr ListingColumn kPrintedColumns[] = {
    ListingColumn::Input, ListingColumn::Name,     ListingColumn::Date,     ListingColumn::ClockTime,
    ListingColumn::Zone,  ListingColumn::Place,    ListingColumn::Country,  ListingColumn::Latitude,
    ListingColumn::Longitude, ListingColumn::Checks,
};
constexpr size_t kPrintedCount = std::size(kPrintedColumns);

using RowCells = std::array<std::string, kPrintedCount>;

const char *TitleOf(ListingColumn column)
{
    // The column's numeric value is the index, so the titles must stand in the order of the
    // enumeration.
    return listing_text::kColumnTitles[static_cast<int>(column)];
}

void CellsOf(const ChartListing &listing, size_t row, RowCells &cells)
{
    for (size_t i = 0; i < kPrintedCount; ++i)
        cells[i] = listing.Cell(row, kPrintedColumns[i]);
}

// Each cell padded to its column's width and two spaces apart; the last
// column is not padded.
void AppendAligned(std::string &line, const RowCells &cells, const std::array<size_t, kPrintedCount> &widths)
{
    for (size_t i = 0; i < kPrintedCount; ++i) {
        line += cells[i];
        // A width must be at least the cell's own, or the unsigned subtraction would wrap; a cell
        // of 4 in a column of 6 gets 4 spaces.
        if (i + 1 < kPrintedCount)
            line.append(widths[i] - DisplayWidth(cells[i]) + 2, ' ');
    }
    // Empty cells at the end leave padding behind. The piece may hold earlier lines too, but their
    // newline stops the trimming.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
}

}  // namespace

void PrintListingText(const ChartListing &listing, std::FILE *out)
{
    RowCells cells;
    std::array<size_t, kPrintedCount> widths{};
    for (size_t i = 0; i < kPrintedCount; ++i) {
        cells[i] = TitleOf(kPrintedColumns[i]);
        widths[i] = DisplayWidth(cells[i]);
    }
    const RowCells titles = cells;
    for (size_t row = 0; row < listing.row_count(); ++row) {
        CellsOf(listing, row, cells);
        for (size_t i = 0; i < kPrintedCount; ++i)
            widths[i] = std::max(widths[i], DisplayWidth(cells[i]));
    }

    PieceWriter writer(out);
    AppendAligned(writer.piece(), titles, widths);
    writer.EndLine("\n");
    for (const ListedInput &input : listing.inputs()) {
        // This line takes no part in the column widths, and an input without charts still gets it.
        writer.piece() += listing_text::InputLine(input.path, input.encoding, static_cast<long long>(input.row_count));
        writer.EndLine("\n");
        for (size_t row = input.first_row; row < input.first_row + input.row_count; ++row) {
            CellsOf(listing, row, cells);
            AppendAligned(writer.piece(), cells, widths);
            writer.EndLine("\n");
        }
    }
}

void PrintListingCsv(const ChartListing &listing, std::FILE *out)
{
    PieceWriter writer(out);
    std::string &line = writer.piece();
    for (const ListingColumn column : kPrintedColumns) {
        AppendCsvField(line, TitleOf(column));
        line += ',';
    }
    // The encoding belongs to the input, not to a column of the listing, so it is added apart, and
    // being last it takes no comma.
    AppendCsvField(line, listing_text::kEncodingColumnTitle);
    writer.EndLine("\r\n");
    for (const ListedInput &input : listing.inputs()) {
        for (size_t row = input.first_row; row < input.first_row + input.row_count; ++row) {
            for (const ListingColumn column : kPrintedColumns) {
                AppendCsvField(line, listing.Cell(row, column));
                line += ',';
            }
            AppendCsvField(line, input.encoding);
            writer.EndLine("\r\n");
        }
    }
}
