#pragma once
// The QCK store: a fixed-column chart list held as one NUL-terminated text
// block, a cursor on the current line and one current chart.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files.h"
#include "chart.h"
#include "text_store.h"

// The cursor stands on the first byte of the current line.
class QCK : public Chart, public TextStore {
public:
    char month_names[12][4];
    // What the current line held that its chart cannot show; set by
    // ParseRecord.
    ChartReadNotes read_notes;

    // Throws std::bad_alloc when the first block cannot be allocated.
    QCK();

    void ResetChart();

    void Clear();
    bool Load(const char *path);
    // Load's work on `size` bytes in memory instead of a file's.
    bool LoadFromBytes(const char *bytes, size_t size);
    bool NextRecord();
    void ParseRecord();
    // The bytes of the line at the cursor up to the next line, where a store
    // of `month_names` reads a line back as this one was read; else empty.
    std::string_view LineBytesReadAs(const char (&month_names)[12][4]) const;

    // Composes the 101-character line of the current chart and its CR LF into
    // a buffer of at least kQckRecordBufferSize bytes.
    char *FormatRecord(char *buffer);
    bool AppendRecord();
    // The line appended last; null before the first. Like every pointer into
    // the text, valid until the next append or load.
    const char *LastAppended() const { return last_appended_ < 0 ? nullptr : text() + last_appended_; }
    // Writes the records into a file replaced whole, or into `sink`, which
    // is committed when every byte was taken.
    bool SaveQck(const char *path);
    bool SaveQck(files::ByteSink &sink);

private:
    int32_t last_appended_ = -1;

    // Load's and LoadFromBytes' end: the QCK rules on the text just loaded.
    bool TakeLoadedText(LoadOutcome outcome);
};

constexpr int kQckRecordBufferSize = 256;

// The line after the one at `line`, which lies in a text ending (in its
// NUL) at `text_end`; null when it is the last.
const char *NextQckLine(const char *line, const char *text_end);

// Reads the line at `record` into `chart`, naming months by `month_names`.
// `readable` is how many bytes from `record` on lie inside a text that holds
// no NUL, 0 when that is not known: the line is then read no further than
// its first line end or NUL. `read_notes`, when not null, is set to what the
// line held that the chart cannot show.
void ParseQckRecord(const char *record, size_t readable, const char (&month_names)[12][4], Chart &chart,
                    ChartReadNotes *read_notes);

// Whether the line at `record` (`readable` as ParseQckRecord takes it) names
// one of `month_names` in its month columns, as a chart's line does.
bool QckLineNamesAMonth(const char *record, size_t readable, const char (&month_names)[12][4]);
