#pragma once
// Chart files (.hor): Talmiron and Morinus files share the extension and are
// told apart by their content. Also the folders of them that a list may hold.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "encodings.h"
#include "chart.h"
#include "files.h"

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
    // later, with the file's path, instead of reading the file again.
    std::vector<unsigned char> TakeBytes() { return std::move(bytes_); }
    void LoadKept(std::vector<unsigned char> bytes, const std::string &path);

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
    // The loaded file's, whose name Morinus shows for a chart without one.
    std::string path_;
    std::unique_ptr<MorinusChart> chart_;
};

// A file directly inside a folder of the list; a symbolic link may lead
// anywhere.
struct FolderFile {
    std::string path;
    bool link = false;
};

// What a folder of the list gives: the files directly inside it whose
// extension is ".hor", and those that are AAF or QCK databases (".aaf",
// ".qck"), in any letter case, each in the list's order. Sub-folders are
// not looked into.
struct FolderInputs {
    std::string real_path_key;   // the folder's, as RealPathKey gives it
    std::vector<FolderFile> chart_files;
    std::vector<FolderFile> databases;
};

Result ListFolder(const std::string &folder, FolderInputs &inputs);

// The inputs a run or a listing has come to, by real path: a file listed on
// its own and inside a listed folder, or reached once through a link, is
// read at its first place only. A folder stands for the chart files and
// databases directly inside it, so that the files of a folder of a hundred
// thousand charts need not be looked up one by one.
class InputsReached {
public:
    // A file of the list: true the first time it is reached.
    bool FirstTimeOfFile(const std::string &path);
    // A folder of the list, as ListFolder found it: true the first time.
    bool FirstTimeOfFolder(const FolderInputs &folder);
    // A file of the folder reached last: true unless it was reached before.
    // A link to a file of its own folder is passed by, the file being read
    // at its own name.
    bool FirstTimeInFolder(const FolderInputs &folder, const FolderFile &file);

private:
    // Whether a folder reached before holds the file at `path`, whose real
    // path is `real_path_key`, among its chart files and databases.
    bool HeldByAFolderReached(const std::string &real_path_key, const std::string &path) const;

    std::unordered_set<std::string> files_;     // reached on their own or through links
    std::unordered_set<std::string> folders_;
};

bool IsFolder(const std::string &path);

// A chart file of a run's list; a folder, whatever its name, is read as a
// folder.
bool IsChartFileEntry(const std::string &path);

// Whether one of the chart files of `list` is a Talmiron one, as the run
// tells them: decoded into the chart of `scratch`, which is changed.
bool ListHoldsTalmironFile(const std::vector<std::string> &list, AAF &scratch);
