#pragma once
// The QCK store: a fixed-column chart list held as one NUL-terminated text
// block, a cursor on the current line and one current chart.

#include <cstdint>
#include <string>

#include "chart.h"

class QCK : public Chart {
public:
    char *text;          // the lines, NUL-terminated
    char *cursor;        // first byte of the current record, or null
    int32_t capacity;    // size of the block behind `text`
    char month_names[12][4];

    // Length of the text up to its first NUL, kept so appending stays linear.
    int32_t text_length;
    // The system's reason for the last failed Load or save.
    std::string last_error;

    // Throws the int 1 when the first block cannot be allocated.
    QCK();
    ~QCK();
    QCK(const QCK &) = delete;
    QCK &operator=(const QCK &) = delete;

    void ResetChart();

    void Clear();
    bool Load(const char *path);
    bool NextRecord();
    void ParseRecord();

    // Composes the 101-character line of the current chart and its CR LF into
    // a buffer of at least kQckRecordBufferSize bytes.
    char *FormatRecord(char *buffer);
    bool AppendRecord();
    bool SaveQck(const char *path);
};

constexpr int kQckRecordBufferSize = 256;
