#pragma once
// Morinus chart files as Morinus saves them: the 27 items, each a pickle of
// protocol 0, with the chart's texts as Unicode.

#include <memory>
#include <string>
#include <string_view>

#include "chart.h"
#include "encodings.h"
#include "files.h"

// Room for the longest chart file.
constexpr int kMorinusChartBufferSize = 32768;

// Composes the file of a chart and its notes into `out`, which holds
// kMorinusChartBufferSize bytes; the chart's texts are bytes of `page`.
// Returns the end, where no NUL is written.
char *ComposeMorinusChart(const Chart &chart, std::string_view notes, const UpperHalf &page, char *out);

// The text of a chart file's place item: the place with its country in
// brackets, "Szeged (Hungary)", in the chart's code-page bytes. The name
// item is OneTextName's (chart.h).
std::string MorinusPlaceText(const Chart &chart);

// Writes a folder of Morinus chart files, one per chart, each named after
// its chart's names.
class MorinusFolderWriter {
public:
    // The charts' texts are bytes of `code_page` (the default where it is
    // not one of CodePageUpperHalf's).
    explicit MorinusFolderWriter(int code_page);
    ~MorinusFolderWriter();
    MorinusFolderWriter(const MorinusFolderWriter &) = delete;
    MorinusFolderWriter &operator=(const MorinusFolderWriter &) = delete;

    // Makes the folder when it is missing.
    Result Open(const std::string &folder);
    // Writes the chart's file. A chart that cannot be written is passed
    // over; the others are still written, and Finish reports the first
    // failure.
    void Write(const Chart &chart, std::string_view notes);
    Result Finish() const { return first_failure_; }

private:
    class UniqueStems;

    const UpperHalf &page_;
    std::string prefix_;
    std::string path_;
    std::unique_ptr<UniqueStems> stems_;
    std::unique_ptr<char[]> record_;
    Result first_failure_;
};
