/*
 * Turns a chart into what a reader of the target format would get back, so that the review can
 * compare it with the input. The read-back functions for CSV, NUM and HOR compose the chart with
 * the format's writer and parse the result into the same WrittenChart, whereas AAF and QCK parse a
 * record already in the output store. The tables tell which parts of a chart a format holds and
 * which read-back function belongs to it.
 */
#include <cstring>
#include <memory>

#include "aaf.h"
#include "chart.h"
#include "line_formats.h"
#include "morinus_chart.h"
#include "morinus_writer.h"
#include "qck.h"
#include "record_parse.h"
#include "written_chart.h"

namespace {

// The longest line of either line format.
constexpr size_t kLineBufferSize = kNotesSize + 4 * kChartTextSize + 256;

// The chart is source and target at once, which works because the line is complete before it is
// parsed. The notes are not read back, in keeping with kCsvHolds.
void ReadBackCsv(WrittenChart &written, const UpperHalf &)
{
    char line[kLineBufferSize];
    const char *const end = kCsvLines.compose(written.chart, written.notes, line);
    ReadCsvLine(std::string_view(line, static_cast<size_t>(end - line)), written.chart);
}

void ReadBackNum(WrittenChart &written, const UpperHalf &)
{
    auto line = std::make_unique<char[]>(kLineBufferSize);
    const char *const end = kNumLines.compose(written.chart, written.notes, line.get());
    ReadNumLine(std::string_view(line.get(), static_cast<size_t>(end - line.get())), written.chart, written.notes);
    // NUM holds the name as one text, which is taken from the surname field after reading.
    written.name_text.assign(FieldText(written.chart.surname));
}

void ReadBackMorinus(WrittenChart &written, const UpperHalf &page)
{
    auto file = std::make_unique<char[]>(kMorinusChartBufferSize);
    const char *const end = ComposeMorinusChart(written.chart, FieldText(written.notes), page, file.get());
    // Cleared before decoding, so that a failed decode leaves no joined texts from an earlier
    // chart; chart and notes then stay as they were handed in.
    written.name_text.clear();
    written.place_text.clear();
    auto read = std::make_unique<MorinusChart>();
    MorinusItemTexts texts;
    if (!DecodeMorinusChart(reinterpret_cast<const unsigned char *>(file.get()), static_cast<size_t>(end - file.get()),
                            page, *read, {}, &texts))
        return;
    written.name_text = std::move(texts.name);
    written.place_text = std::move(texts.place);
    written.chart = read->chart;
    // Copies the whole array, not just the text, so both notes buffers must keep the same size.
    std::memcpy(written.notes, read->notes, sizeof written.notes);
    written.read_notes = read->read_notes;
}

}  // namespace

//                                  sex    clock  zone   place  coords altitude notes  one name  place with
//                                                                                       text      country
const FormatHolds kAafHolds =      {true,  true,  true,  true,  true,  false,   true,  false,    false};
const FormatHolds kQckHolds =      {false, true,  true,  true,  true,  false,   false, false,    false};
const FormatHolds kCsvHolds =      {true,  true,  true,  true,  true,  false,   false, false,    false};
const FormatHolds kNumHolds =      {true,  false, false, false, false, false,   true,  true,     false};
// The one format here with an altitude, and the one whose place text includes the country.
const FormatHolds kMorinusHolds =  {true,  true,  true,  true,  true,  true,    true,  true,     true};
const FormatHolds kTalmironHolds = {true,  true,  true,  true,  true,  false,   false, false,    false};

// No read-back function: the record is read from the store through ReadBackAafRecord, which needs
// the store's month table.
const WrittenForm kAafWritten = {"AAF", kAafHolds, nullptr};
const WrittenForm kQckWritten = {"QCK", kQckHolds, nullptr};
const WrittenForm kCsvWritten = {"CSV", kCsvHolds, ReadBackCsv};
const WrittenForm kNumWritten = {"NUM", kNumHolds, ReadBackNum};
const WrittenForm kMorinusWritten = {"HOR", kMorinusHolds, ReadBackMorinus};

void ReadBackAafRecord(const char *record, const char *end, const int32_t (&month_length)[12],
                       WrittenChart &written)
{
    // Cleared first, so that nothing noted for a chart read earlier into the same object counts
    // for this one.
    written.read_notes.Clear();
    ParseAafRecord(record, end, month_length, written.chart, written.notes, &written.read_notes, nullptr);
}

void ReadBackQckLine(const char *line, size_t size, const char (&month_names)[12][4], WrittenChart &written)
{
    written.read_notes.Clear();
    ParseQckRecord(line, size, month_names, written.chart, nullptr);
    // The parser is not given the notes, so they are emptied here; otherwise those of an earlier
    // chart would remain.
    written.notes[0] = '\0';
}
