#pragma once
// Talmiron chart files (.hor): one 200-byte binary record per file.

class AAF;
class QCK;

// Decodes the chart of a Talmiron file into the store's chart. On false the
// store is untouched; on true only its chart has changed.
bool ReadTalmironChart(const char *path, AAF &store);
bool ReadTalmironChart(const char *path, QCK &store);
