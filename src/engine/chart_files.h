#pragma once
// Chart files (.hor): Talmiron and Morinus files share the extension and are
// told apart by their content. Also the folders of them that a list may hold.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "code_page.h"
#include "read_notes.h"
#include "result.h"

class AAF;
class QCK;
struct MorinusChart;

// Reads each chart file once and decodes it as either kind.
class ChartFileReader {
public:
    // Morinus texts are taken into `code_page` (one of CodePageUpperHalf's).
    explicit ChartFileReader(int code_page);
    ~ChartFileReader();
    ChartFileReader(const ChartFileReader &) = delete;
    ChartFileReader &operator=(const ChartFileReader &) = delete;

    // Reads the start of a file, enough for any chart; fails, with the
    // system's reason, when it cannot be opened or read.
    Result Load(const std::string &path);
    // Hands over the bytes of the file loaded last, and takes them back
    // later instead of reading the file again.
    std::vector<unsigned char> TakeBytes() { return std::move(bytes_); }
    void LoadKept(std::vector<unsigned char> bytes);

    // Each decodes the loaded file into the store's chart; false, with the
    // store's chart untouched, when the file is not of that kind.
    bool AsTalmiron(AAF &store) const;
    bool AsTalmiron(QCK &store) const;
    bool AsMorinus(AAF &store);
    bool AsMorinus(QCK &store);
    // The loaded file is a Morinus chart; no store is touched.
    bool IsMorinus();

    // What the Morinus chart decoded last held that its chart cannot show:
    // its altitude and the texts with characters the code page cannot hold,
    // now "?". Empty after a Load.
    const ChartReadNotes &read_notes() const;
    // The notes of the Morinus chart decoded last.
    std::string_view morinus_notes() const;

private:
    bool DecodeMorinus();

    const UpperHalf &page_;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<MorinusChart> chart_;
};

// The files directly inside `folder` whose extension is ".hor" in any letter
// case, in the list's order.
Result ListChartFiles(const std::string &folder, std::vector<std::string> &paths);

bool IsFolder(const std::string &path);

// A chart file of a run's list; a folder, whatever its name, is read as a
// folder.
bool IsChartFileEntry(const std::string &path);

// Whether one of the chart files of `list` is a Talmiron one, as the run
// tells them: decoded into the chart of `scratch`, which is changed.
bool ListHoldsTalmironFile(const std::vector<std::string> &list, AAF &scratch);
