#pragma once
// The AAF store: a whole AAF database held as one NUL-terminated text block,
// a cursor on the current record and one current chart. It reads and writes
// AAF, and writes its records in a line format (CSV, NUM).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "files.h"
#include "chart.h"
#include "encodings.h"
#include "text_store.h"

// The cursor stands just past the "#A93:" of the current record.
class AAF : public Chart, public TextStore {
public:
    int32_t month_length[12];
    char notes[kNotesSize];  // the record's further "#" lines, CR LF between them
    // What the current record held that its chart cannot show; set by
    // ParseRecord.
    ChartReadNotes read_notes;

    // Throws std::bad_alloc when the first block cannot be allocated.
    AAF();

    void ResetChart();

    void Clear();
    // The code page the texts of a UTF-8 file are put into (one of
    // CodePageUpperHalf's); kDefaultCodePage unless set.
    void SetTextCodePage(int code_page);
    // How the texts of the loaded file are encoded; a store that was not
    // loaded holds code-page bytes.
    TextEncoding text_encoding() const { return text_encoding_; }
    bool Load(const char *path);
    // Load's work on `size` bytes in memory instead of a file's.
    bool LoadFromBytes(const char *bytes, size_t size);
    void Rewind();
    bool NextRecord();
    bool AppendRecord();
    // The record appended last, just past its "#A93:"; null before the first.
    // Like every pointer into the text, valid until the next append or load.
    const char *LastAppended() const { return last_appended_ < 0 ? nullptr : text() + last_appended_; }
    // Writes the records into a file replaced whole, or into `sink`, which
    // is committed when every byte was taken.
    bool SaveAaf(const char *path);
    bool SaveAaf(files::ByteSink &sink);

    // Composes the record of the current chart into a buffer of at least
    // kAafRecordBufferSize bytes; a 0 day or month is written and stored as 1.
    char *FormatRecord(char *buffer);
    // Reads the record at the cursor into the chart; never moves the cursor.
    void ParseRecord();
    // The bytes of the record at the cursor, from just past its tag up to the
    // next record's tag (or the end of the text), where a store of
    // `month_length` reads a record back as this one was read: with the same
    // month lengths, its texts in the code page. Else empty.
    std::string_view RecordBytesReadAs(const int32_t (&month_length)[12]) const;

    // Writes one line of `format` per record, from the first; the chart is
    // then that of the last record. A text over twice `chunk_bytes` has its
    // lines composed in chunks of that size on several threads (0: never), which
    // gives the same bytes; tests and the fuzz target pass small chunks to
    // take that path with small stores. Without it, the chunks are a share
    // of the text, of at most kExportChunkBytes of the memory layer's
    // tuning.h.
    bool SaveLines(const char *path, const LineFormat &format);
    bool SaveLines(files::ByteSink &sink, const LineFormat &format);
    bool SaveLines(files::ByteSink &sink, const LineFormat &format, size_t chunk_bytes);

private:
    int32_t last_appended_ = -1;

    // Load's and LoadFromBytes' end: the AAF rules on the text just loaded.
    bool TakeLoadedText(LoadOutcome outcome);
    // The texts of the loaded text are in `encoding`.
    void TakeTextEncoding(TextEncoding encoding);
    // FormatRecord's work; returns the record's end, where it puts the NUL.
    char *ComposeRecord(char *buffer);

    TextEncoding text_encoding_ = TextEncoding::CodePage;
    int text_code_page_ = kDefaultCodePage;
    // Made when a UTF-8 file is loaded, for the code page of its texts; null
    // while the texts are code-page bytes.
    std::unique_ptr<CodePageEncoder> utf8_texts_;
};

constexpr int kAafRecordBufferSize = 6144;
