// The store's records as lines of a line format (CSV, NUM): each record is
// parsed back into the chart and written as one line. A large store composes
// its lines in chunks on several threads.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aaf.h"
#include "chart.h"
#include "files.h"
#include "ordered_chunks.h"
#include "record_parse.h"
#include "tuning.h"

namespace {

// The lines of the records whose "#A93:" starts in one chunk of the text.
// A record without a date keeps the calendar of the record before it, so
// the records that come before the chunk's first date are left to the
// writer, which knows the calendar the previous chunk ended with.
struct ExportChunk {
    std::string lines;
    std::vector<const char *> leading_undated;   // their cursors
    std::optional<uint8_t> calendar_after;   // none when no record had a date
};

// What the helper threads read: set before the threads start, and never
// changed by the writing thread, which moves only the store's cursor and
// chart.
struct ChunkSource {
    std::string_view text;
    int32_t month_length[12];
    size_t chunk_bytes;
    // The store's, so that the chunks read UTF-8 texts as the store does.
    const CodePageEncoder *utf8_texts;
};

bool ComposeChunk(const ChunkSource &source, const LineFormat &format, size_t index, ExportChunk &chunk)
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
    bool dated_before = false;
    try {
        std::vector<char> line(format.longest_line);
        chunk.lines.reserve(source.chunk_bytes + source.chunk_bytes / 2);
        for (size_t tag = text.find(kAafRecordTag, first); tag != std::string_view::npos && tag < stop;
             tag = text.find(kAafRecordTag, tag + kAafRecordTag.size())) {
            const char *const cursor = text.data() + tag + kAafRecordTag.size();
            dated_before =
                ParseAafRecord(cursor, end, source.month_length, chart, notes, nullptr, source.utf8_texts) ||
                dated_before;
            if (!dated_before) {
                chunk.leading_undated.push_back(cursor);
                continue;
            }
            const char *const line_end = format.compose(chart, notes, line.data());
            chunk.lines.append(line.data(), static_cast<size_t>(line_end - line.data()));
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (dated_before)
        chunk.calendar_after = chart.gregorian;
    return true;
}

// Writes the line of the store's chart.
bool WriteLine(const AAF &store, const LineFormat &format, char *line, files::ByteSink &sink)
{
    const char *end = format.compose(store, store.notes, line);
    return sink.Write(line, static_cast<size_t>(end - line));
}

// The records one by one through the store itself, as small stores go.
Result WriteLinesOneByOne(AAF &store, const LineFormat &format, char *line, files::ByteSink &sink)
{
    do {
        store.ParseRecord();
        if (!WriteLine(store, format, line, sink))
            return Result::Failed(sink.error());
    } while (store.NextRecord());
    return Result();
}

// The same lines from chunks composed on several threads. The store's chart ends
// as the walk would leave it, with the calendar of the last record; the
// caller then moves the cursor onto that record.
Result WriteLinesInChunks(AAF &store, const LineFormat &format, char *line, files::ByteSink &sink,
                          size_t chunk_bytes, const CodePageEncoder *utf8_texts)
{
    std::array<ExportChunk, kChunksInFlight> chunks;
    ChunkSource source{std::string_view(store.text(), static_cast<size_t>(store.text_length())), {}, chunk_bytes,
                       utf8_texts};
    std::copy(std::begin(store.month_length), std::end(store.month_length), source.month_length);
    const char *const text_end = source.text.data() + source.text.size();
    uint8_t calendar = store.gregorian;
    const auto write_chunk = [&](size_t, size_t slot) {
        ExportChunk &chunk = chunks[slot];
        for (const char *const record : chunk.leading_undated) {
            store.gregorian = calendar;
            ParseAafRecord(record, text_end, store.month_length, store, store.notes, nullptr, utf8_texts);
            if (!WriteLine(store, format, line, sink))
                return false;
        }
        if (chunk.calendar_after)
            calendar = *chunk.calendar_after;
        return sink.Write(chunk.lines.data(), chunk.lines.size());
    };
    const auto compose_chunk = [&](size_t index, size_t slot) {
        return ComposeChunk(source, format, index, chunks[slot]);
    };
    const size_t text_length = source.text.size();
    const size_t count = (text_length + source.chunk_bytes - 1) / source.chunk_bytes;
    const ChunksOutcome outcome = ComposeAndWriteInOrder(count, compose_chunk, write_chunk);
    if (outcome != ChunksOutcome::Written)
        return Result::Failed(outcome == ChunksOutcome::ComposeFailed ? failure_text::kOutOfMemory : sink.error());
    store.gregorian = calendar;
    return Result();
}

// The chunks of a text: one slot's share of it, so that every composing
// thread has chunks to compose also in the texts of a few thousand charts,
// within kSmallestExportChunk and kExportChunkBytes. Smaller chunks cost more
// hand-overs than they save (100 databases of 10,000 charts to CSV in one
// run, median of 11: 0.66 s in chunks of at least 1 MiB, that is record by
// record; 0.49 s of 256 KiB; 0.45 s of 64, 32 or 16 KiB).
constexpr size_t kSmallestExportChunk = 64 * 1024;

size_t ExportChunkBytes(size_t text_length)
{
    if (tuning::kExportChunkBytes == 0)
        return 0;
    return std::clamp(text_length / kChunksInFlight, std::min(kSmallestExportChunk, tuning::kExportChunkBytes),
                      tuning::kExportChunkBytes);
}

}  // namespace

bool AAF::SaveLines(const char *path, const LineFormat &format)
{
    // Lines go out through a buffer large enough that the system is called
    // rarely, yet small enough to stay in the processor's cache.
    constexpr size_t kStreamBufferSize = 256 * 1024;
    return SaveToFile(path, cursor() != nullptr, kStreamBufferSize,
                      [&](files::ByteSink &file) { return SaveLines(file, format); });
}

bool AAF::SaveLines(files::ByteSink &sink, const LineFormat &format)
{
    return SaveLines(sink, format, ExportChunkBytes(static_cast<size_t>(text_length())));
}

bool AAF::SaveLines(files::ByteSink &sink, const LineFormat &format, size_t chunk_bytes)
{
    if (!cursor())
        return Report(Result::Failed(failure_text::kNoCharts));
    std::vector<char> line;
    try {
        line.resize(format.longest_line);
    } catch (const std::bad_alloc &) {
        return Report(Result::Failed(failure_text::kOutOfMemory));
    }
    Rewind();
    const bool in_chunks = cursor() && chunk_bytes > 0 && static_cast<size_t>(text_length()) > 2 * chunk_bytes;
    if (in_chunks) {
        const Result written = WriteLinesInChunks(*this, format, line.data(), sink, chunk_bytes, utf8_texts_.get());
        if (!written)
            return Report(written);
        const size_t last = std::string_view(text(), static_cast<size_t>(text_length())).rfind(kAafRecordTag);
        set_cursor(text() + last + kAafRecordTag.size());
        ParseRecord();
    } else if (const Result written = WriteLinesOneByOne(*this, format, line.data(), sink); !written) {
        return Report(written);
    }
    return Report(sink.Commit() ? Result() : Result::Failed(sink.error()));
}
