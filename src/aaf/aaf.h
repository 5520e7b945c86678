#pragma once
// The AAF store: a whole AAF database held as one NUL-terminated text block,
// a cursor on the current record and one current chart. It reads and writes
// AAF and exports its records as CSV, NUM and Morinus chart files.

#include <cstdint>
#include <string>

#include "chart.h"
#include "code_page.h"
#include "text_store.h"

// `cursor` stands just past the "#A93:" of the current record.
class AAF : public Chart, public TextStore {
public:
    int32_t month_length[12];
    char notes[kNotesSize];  // the record's further "#" lines, CR LF between them

    // The CSV and NUM exports of a text over twice this size compose its
    // lines in chunks of this size on two threads (0: never). Tests and the
    // fuzz target set it small to take that path with small stores.
    size_t export_chunk_bytes = size_t{1} << 20;
    // The code page of the texts, which the Morinus export writes as Unicode.
    int code_page = kDefaultCodePage;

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

    bool SaveCsv(const char *path);
    bool SaveNum(const char *path);
    bool SaveHor(const char *folder);
    char *FormatCsvLine(char *buffer);
    char *FormatNumLine(char *buffer);
    char *FormatHorRecord(char *buffer);

private:
    // FormatRecord's work; returns the record's end, where it puts the NUL.
    char *ComposeRecord(char *buffer);
};

constexpr int kAafRecordBufferSize = 6144;
constexpr int kCsvLineBufferSize = 2048;
constexpr int kNumLineBufferSize = 6144;
constexpr int kHorRecordBufferSize = 32768;

// The Morinus file-name stem of a chart's names: ASCII letters, digits, "_"
// and spaces, each word capitalised, at most 110 characters; a stem that
// Windows keeps for a device ("Con", "Nul ", "Lpt1") gets "_" at its end.
std::string CleanFileName(const std::string &name);
