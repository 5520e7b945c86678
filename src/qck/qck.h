#pragma once
// The QCK store: a fixed-column chart list held as one NUL-terminated text
// block, a cursor on the current line and one current chart.

#include <cstdint>
#include <string>

#include "chart.h"
#include "text_store.h"

// `cursor` stands on the first byte of the current line.
class QCK : public Chart, public TextStore {
public:
    char month_names[12][4];

    // Throws std::bad_alloc when the first block cannot be allocated.
    QCK();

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
