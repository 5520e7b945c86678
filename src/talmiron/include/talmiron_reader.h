#pragma once
// Talmiron chart files (.hor): one 200-byte binary record per file.

#include <cstddef>

class AAF;
class QCK;

// Decodes the chart of a Talmiron file into the store's chart. On false the
// store is untouched; on true only its chart has changed.
bool ReadTalmironChart(const char *path, AAF &store);
bool ReadTalmironChart(const char *path, QCK &store);

// The same from bytes already read: a file's first `size` bytes, of which the
// record takes the first 200.
bool DecodeTalmironChart(const unsigned char *bytes, size_t size, AAF &store);
bool DecodeTalmironChart(const unsigned char *bytes, size_t size, QCK &store);
