// CSV and NUM exports: one line per stored record, parsed back into the chart
// and written in the list formats of spreadsheets and numerology programs.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aaf.h"
#include "export_text.h"
#include "file_layer.h"
#include "line_end.h"
#include "number_text.h"
#include "ordered_chunks.h"
#include "record_parse.h"

namespace {

// The longest line: four texts of 255 bytes, six numbers of at most 32 bytes,
// the separators and the line end.
static_assert(kCsvLineBufferSize >= 4 * (kChartTextSize - 1) + 6 * 32 + 40);
// Both names, the notes (never longer once converted), a date of up to 29
// bytes, the codes and the separators.
static_assert(kNumLineBufferSize >= 2 * kChartTextSize + kNotesSize + 40);

constexpr int kSignificantDigits = 8;
constexpr char kVerticalTab = '\v';

char *WriteText(char *out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char *ComposeCsvLine(Chart &chart, const char (&)[kNotesSize], char *out)
{
    out = WriteText(out, FieldText(chart.surname));
    *out++ = ',';
    out = WriteText(out, FieldText(chart.forename));
    *out++ = ',';
    *out++ = chart.sex;
    *out++ = ',';
    ReplaceZeroYearAndMonth(chart);
    out = WriteTwoDigit(out, chart.year);
    *out++ = '.';
    out = WriteTwoDigit(out, chart.month);
    *out++ = '.';
    out = WriteDecimal(out, chart.day);
    *out++ = ',';
    *out++ = chart.gregorian ? 'g' : 'j';
    *out++ = ',';
    out = WriteGeneral(out, chart.clock_time, kSignificantDigits);
    *out++ = ',';
    out = WriteGeneral(out, chart.zone, kSignificantDigits);
    *out++ = ',';
    out = WriteDecimal(out, chart.dst_code);
    *out++ = ',';
    out = WriteGeneral(out, chart.latitude, kSignificantDigits);
    *out++ = ',';
    out = WriteGeneral(out, chart.longitude, kSignificantDigits);
    *out++ = ',';
    out = WriteText(out, FieldText(chart.place));
    *out++ = ',';
    out = WriteText(out, FieldText(chart.country));
    return WriteLineEnd(out);
}

// Numerology programs read one line per chart, so every line break of the
// notes, whatever its form, becomes a vertical tab, and commas, which would
// open a new field, become semicolons.
char *WriteNumNotes(char *out, std::string_view notes)
{
    for (size_t i = 0; i < notes.size(); ++i) {
        const char c = notes[i];
        if (c == '\r') {
            *out++ = kVerticalTab;
            if (i + 1 < notes.size() && notes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            *out++ = kVerticalTab;
        } else {
            *out++ = c == ',' ? ';' : c;
        }
    }
    return out;
}

char *ComposeNumLine(Chart &chart, const char (&notes)[kNotesSize], char *out)
{
    ReplaceZeroDate(chart);
    out = WriteFourDigitYear(out, chart.year);
    *out++ = '.';
    out = WriteTwoDigit(out, chart.month);
    *out++ = '.';
    out = WriteTwoDigit(out, chart.day);
    *out++ = ',';
    const std::string_view forename = FieldText(chart.forename);
    if (!forename.empty()) {
        out = WriteText(out, ShownForename(forename));
        *out++ = ' ';
    }
    out = WriteText(out, FieldText(chart.surname));
    *out++ = ',';
    if (chart.sex == 'E')
        *out++ = '2';
    else
        *out++ = chart.year < 0 ? '3' : '1';
    *out++ = ',';
    if (chart.sex == 'F')
        *out++ = 'N';
    else if (chart.sex == 'M')
        *out++ = 'F';
    *out++ = ',';
    out = WriteNumNotes(out, FieldText(notes));
    return WriteLineEnd(out);
}

using LineComposer = char *(*)(Chart &chart, const char (&notes)[kNotesSize], char *out);

// The lines of the records whose "#A93:" starts in one chunk of the text.
// A record without a date keeps the calendar of the record before it, so
// the records that come before the chunk's first date are left to the
// writer, which knows the calendar the previous chunk ended with.
struct ExportChunk {
    std::string lines;
    std::vector<char *> leading_undated;   // their cursors
    std::optional<uint8_t> calendar_after;   // none when no record had a date
};

// What the helper thread reads: set before the threads start, and never
// changed by the writing thread, which moves only the store's cursor and
// chart.
struct ChunkSource {
    std::string_view text;
    int32_t month_length[12];
    size_t chunk_bytes;
};

template <int BufferSize>
bool ComposeChunk(const ChunkSource &source, LineComposer compose, size_t index, ExportChunk &chunk)
{
    chunk.lines.clear();
    chunk.leading_undated.clear();
    chunk.calendar_after.reset();
    const std::string_view text = source.text;
    const size_t first = index * source.chunk_bytes;
    const size_t stop = std::min(first + source.chunk_bytes, text.size());
    const char *const end = text.data() + text.size();
    Chart chart;
    ResetChartMembers(chart, '*');
    char notes[kNotesSize];
    char line[BufferSize];
    bool dated_before = false;
    try {
        chunk.lines.reserve(source.chunk_bytes + source.chunk_bytes / 2);
        for (size_t tag = text.find(kAafRecordTag, first); tag != std::string_view::npos && tag < stop;
             tag = text.find(kAafRecordTag, tag + kAafRecordTag.size())) {
            // The text is the store's own; the writer reads these records again.
            char *const cursor = const_cast<char *>(text.data()) + tag + kAafRecordTag.size();
            dated_before = ParseAafRecord(cursor, end, source.month_length, chart, notes) || dated_before;
            if (!dated_before) {
                chunk.leading_undated.push_back(cursor);
                continue;
            }
            const char *const line_end = compose(chart, notes, line);
            chunk.lines.append(line, static_cast<size_t>(line_end - line));
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (dated_before)
        chunk.calendar_after = chart.gregorian;
    return true;
}

// Reads the store's record at its cursor and writes its line.
bool WriteCurrentLine(AAF &store, LineComposer compose, char *line, files::SafeOutputFile &file)
{
    store.ParseRecord();
    const char *end = compose(store, store.notes, line);
    return file.Write(line, static_cast<size_t>(end - line));
}

// The records one by one through the store itself, as small stores go.
template <int BufferSize>
Result WriteLinesOneByOne(AAF &store, LineComposer compose, files::SafeOutputFile &file)
{
    char line[BufferSize];
    do {
        if (!WriteCurrentLine(store, compose, line, file))
            return Result::Failed(file.error());
    } while (store.NextRecord());
    return Result();
}

// The same lines from chunks composed on two threads. The store ends as the
// walk would leave it: on its last record, with that record's chart.
template <int BufferSize>
Result WriteLinesInChunks(AAF &store, LineComposer compose, files::SafeOutputFile &file)
{
    std::array<ExportChunk, kChunksInFlight> chunks;
    ChunkSource source{std::string_view(store.text, static_cast<size_t>(store.text_length)), {},
                       store.export_chunk_bytes};
    std::copy(std::begin(store.month_length), std::end(store.month_length), source.month_length);
    uint8_t calendar = store.gregorian;
    char line[BufferSize];
    const auto write_chunk = [&](size_t, size_t slot) {
        ExportChunk &chunk = chunks[slot];
        for (char *const cursor : chunk.leading_undated) {
            store.cursor = cursor;
            store.gregorian = calendar;
            if (!WriteCurrentLine(store, compose, line, file))
                return false;
        }
        if (chunk.calendar_after)
            calendar = *chunk.calendar_after;
        return file.Write(chunk.lines.data(), chunk.lines.size());
    };
    const auto compose_chunk = [&](size_t index, size_t slot) {
        return ComposeChunk<BufferSize>(source, compose, index, chunks[slot]);
    };
    const size_t text_length = source.text.size();
    const size_t count = (text_length + source.chunk_bytes - 1) / source.chunk_bytes;
    const ChunksOutcome outcome = ComposeAndWriteInOrder(count, compose_chunk, write_chunk);
    if (outcome != ChunksOutcome::Written)
        return Result::Failed(outcome == ChunksOutcome::ComposeFailed ? failure_text::kOutOfMemory : file.error());

    const size_t last = std::string_view(store.text, text_length).rfind(kAafRecordTag);
    store.cursor = store.text + last + kAafRecordTag.size();
    store.gregorian = calendar;
    store.ParseRecord();
    compose(store, store.notes, line);
    return Result();
}

template <int BufferSize>
bool SaveLines(AAF &store, const char *path, LineComposer compose)
{
    if (!store.cursor)
        return store.Report(Result::Failed(failure_text::kNoCharts));
    if (!path || !*path)
        return store.Report(Result::Failed(failure_text::kNoFileName));
    // Lines go out through a buffer large enough that the system is called
    // rarely, yet small enough to stay in the processor's cache.
    constexpr size_t kStreamBufferSize = 256 * 1024;
    files::SafeOutputFile file;
    if (!file.Open(path, kStreamBufferSize))
        return store.Report(Result::Failed(file.error()));
    store.Rewind();
    const bool in_chunks = store.cursor && store.export_chunk_bytes > 0 &&
                           static_cast<size_t>(store.text_length) > 2 * store.export_chunk_bytes;
    const Result written = in_chunks ? WriteLinesInChunks<BufferSize>(store, compose, file)
                                     : WriteLinesOneByOne<BufferSize>(store, compose, file);
    if (!written)
        return store.Report(written);
    return store.Report(file.Commit() ? Result() : Result::Failed(file.error()));
}

}  // namespace

char *AAF::FormatCsvLine(char *buffer)
{
    if (!buffer)
        return nullptr;
    *ComposeCsvLine(*this, notes, buffer) = '\0';
    return buffer;
}

char *AAF::FormatNumLine(char *buffer)
{
    if (!buffer)
        return nullptr;
    *ComposeNumLine(*this, notes, buffer) = '\0';
    return buffer;
}

bool AAF::SaveCsv(const char *path)
{
    return SaveLines<kCsvLineBufferSize>(*this, path, ComposeCsvLine);
}

bool AAF::SaveNum(const char *path)
{
    return SaveLines<kNumLineBufferSize>(*this, path, ComposeNumLine);
}
