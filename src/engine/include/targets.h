#pragma once
// The five targets in one table: how the command line names each, the
// caption the windows list it under (in this order), the output it writes
// and the writer that writes it. A run collects its charts as QCK records
// for the QCK target and as AAF records for all others; CSV, NUM and
// Morinus outputs are written from those AAF records.

#include <array>
#include <string>
#include <string_view>

#include "result.h"
#include "review.h"

class AAF;
class QCK;

enum class Target { Aaf = 0, Qck = 1, Num = 2, Csv = 3, Hor = 4 };

// The stores a run collects its output charts in.
struct OutputStores {
    AAF &aaf;
    QCK &qck;
};

struct TargetFormat {
    Target target;
    const char *name;        // "aaf", as the command line takes it
    const char *caption;     // "AAF (MegaStar, AstroSys)"
    const char *extension;   // of the output file, "" for a folder
    bool writes_folder;
    bool collects_qck;       // its charts are QCK records, not AAF ones
    // Writes the collected charts to `path`; `code_page` is that of their
    // texts.
    Result (*write)(const OutputStores &stores, const std::string &path, int code_page);
    // How the review reads back what was written for a chart.
    const WrittenForm &written;
};

extern const std::array<TargetFormat, 5> kTargetFormats;

const TargetFormat &FormatOf(Target target);

// The target of a command-line name, or null.
const TargetFormat *TargetNamed(std::string_view name);

// The charts of an AAF store as a folder of Morinus chart files, one per
// record, their texts bytes of `code_page`. A folder there before is
// replaced as a whole, and kept as it was when a chart cannot be written.
Result WriteMorinusFolder(AAF &store, const std::string &folder, int code_page);
