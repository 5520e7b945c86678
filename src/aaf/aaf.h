#pragma once
// The AAF store: a whole AAF database held as one NUL-terminated text block,
// a cursor on the current record and one current chart. It reads and writes
// AAF, and writes its records in a line format (CSV, NUM).

#include <cstdint>

#include "chart.h"
#include "line_format.h"
#include "text_store.h"

// `cursor` stands just past the "#A93:" of the current record.
class AAF : public Chart, public TextStore {
public:
    int32_t month_length[12];
    char notes[kNotesSize];  // the record's further "#" lines, CR LF between them

    // SaveLines on a text over twice this size composes its lines in chunks
    // of this size on two threads (0: never). Tests and the fuzz target set
    // it small to take that path with small stores.
    size_t export_chunk_bytes = size_t{1} << 20;

    // Throws std::bad_alloc when the first block cannot be allocated.
    AAF();

    void ResetChart();

    void Clear();
    bool Load(const char *path);
    void Rewind();
    bool NextRecord();
    bool AppendRecord();
    bool SaveAaf(const char *path);

    // Composes the record of the current chart into a buffer of at least
    // kAafRecordBufferSize bytes; a 0 day or month is written and stored as 1.
    char *FormatRecord(char *buffer);
    // Reads the record at the cursor into the chart; never moves the cursor.
    void ParseRecord();

    // Writes one line of `format` per record, from the first; the chart is
    // then that of the last record.
    bool SaveLines(const char *path, const LineFormat &format);

private:
    // FormatRecord's work; returns the record's end, where it puts the NUL.
    char *ComposeRecord(char *buffer);
};

constexpr int kAafRecordBufferSize = 6144;
