/*
 * Loads the start of a chart file into memory, finds out by trial decoding which of two formats it
 * holds, and copies the chart into an AAF or QCK store. Load or LoadKept comes first, as the
 * decoding calls work on the bytes held since then. Listing a folder sorts its files by extension
 * into chart files and databases. InputsReached compares real-path keys of files and folders, so
 * that an input met again, even through a link, is not read twice.
 */
#include "chart_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "aaf.h"
#include "chart_copy.h"
#include "chart.h"
#include "files.h"
#include "engine.h"
#include "encodings.h"
#include "morinus_chart.h"
#include "qck.h"
#include "talmiron_reader.h"

namespace {

// A Morinus chart of the longest names and notes takes a few kilobytes; its
// 27 values must lie within this much of the file's start. A Talmiron record
// takes the first 200 bytes.
constexpr size_t kMorinusReadLimit = 1 << 20;
constexpr size_t kReadStep = 64 * 1024;

Result ReadFileStart(const std::string &path, std::vector<unsigned char> &bytes)
{
    bytes.clear();
    files::InputFile file;
    if (!file.Open(path.c_str()))
        return Result::Failed(failure_text::NotReadable(file.error()));
    // Grows the buffer by a step, reads into the new part and trims it to what arrived. A file of
    // 100 KiB takes two reads, 64 KiB and 36 KiB, and the short one ends the loop. A longer file
    // is cut at 1 MiB, after 16 full steps, without a failure.
    while (bytes.size() < kMorinusReadLimit) {
        const size_t filled = bytes.size();
        bytes.resize(filled + kReadStep);
        const size_t got = file.Read(bytes.data() + filled, kReadStep);
        bytes.resize(filled + got);
        if (got < kReadStep)
            break;
    }
    // A short read may mean the end of the file or an error, so the error is asked for after the
    // loop.
    if (!file.error().empty())
        return Result::Failed(failure_text::NotReadable(file.error()));
    return Result();
}

}  // namespace

ChartFileReader::ChartFileReader(int code_page)
    : page_(CodePageOrDefault(code_page)), chart_(std::make_unique<MorinusChart>())
{
}

ChartFileReader::~ChartFileReader() = default;

Result ChartFileReader::Load(const std::string &path)
{
    // Talmiron decoding does not touch chart_, so notes left from an earlier Morinus file would
    // otherwise be taken for this file's.
    chart_->read_notes.Clear();
    path_ = path;
    return ReadFileStart(path, bytes_);
}

void ChartFileReader::LoadKept(std::vector<unsigned char> bytes, const std::string &path)
{
    chart_->read_notes.Clear();
    path_ = path;
    bytes_ = std::move(bytes);
}

bool ChartFileReader::AsTalmiron(AAF &store) const
{
    return DecodeTalmironChart(bytes_.data(), bytes_.size(), store);
}

bool ChartFileReader::AsTalmiron(QCK &store) const
{
    return DecodeTalmironChart(bytes_.data(), bytes_.size(), store);
}

bool ChartFileReader::DecodeMorinus()
{
    return DecodeMorinusChart(bytes_.data(), bytes_.size(), page_, *chart_, path_);
}

bool ChartFileReader::AsMorinus(AAF &store)
{
    if (!DecodeMorinus())
        return false;
    CopyChart(*chart_, store);
    return true;
}

bool ChartFileReader::AsMorinus(QCK &store)
{
    if (!DecodeMorinus())
        return false;
    CopyChart(*chart_, store);
    return true;
}

bool ChartFileReader::IsMorinus()
{
    return DecodeMorinus();
}

const ChartReadNotes &ChartFileReader::read_notes() const
{
    return chart_->read_notes;
}

std::string_view ChartFileReader::morinus_notes() const
{
    return FieldText(chart_->notes);
}

Result ListFolder(const std::string &folder, FolderInputs &inputs)
{
    namespace fs = std::filesystem;
    inputs.chart_files.clear();
    inputs.databases.clear();
    // Set before the folder is opened, so that FirstTimeOfFolder has its key even when the listing
    // fails.
    inputs.real_path_key = RealPathKey(folder);
    std::error_code error;
    fs::directory_iterator entry(files::PathFromText(folder), error);
    // A failed step sets the error and ends the loop; the entries taken so far stay in the inputs,
    // unsorted, beside the failed result.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code kind_error;
        std::string path = files::TextOfPath(entry->path());
        const std::string extension = LowerAscii(EntryExtension(path));
        std::vector<FolderFile> *const kind = extension == ".hor"                         ? &inputs.chart_files
                                              : extension == ".aaf" || extension == ".qck" ? &inputs.databases
                                                                                           : nullptr;
        // The entry's kind comes with the folder's listing: no look at the
        // file itself but for a link.
        if (kind && entry->is_regular_file(kind_error))
            kind->push_back({std::move(path), entry->is_symlink(kind_error)});
    }
    if (error)
        return Result::Failed(files::ErrorText(error.default_error_condition().value()));
    const auto listed_before = [](const FolderFile &left, const FolderFile &right) {
        return ListedBefore(left.path, right.path);
    };
    // The system gives directory entries in no set order.
    std::sort(inputs.chart_files.begin(), inputs.chart_files.end(), listed_before);
    std::sort(inputs.databases.begin(), inputs.databases.end(), listed_before);
    return Result();
}

namespace {

bool IsChartFileOrDatabaseName(const std::string &path)
{
    const std::string extension = LowerAscii(EntryExtension(path));
    return extension == ".hor" || extension == ".aaf" || extension == ".qck";
}

// The folder part of a real path: up to its last separator.
std::string FolderOfKey(const std::string &real_path_key)
{
    // For "/data/a.hor" the end stops at 6, just past the separator, and the result is "/data".
    // For "/a.hor" it stops at 1 and the separator is kept, giving "/".
    size_t end = real_path_key.size();
    while (end > 0 && !files::IsFolderSeparator(real_path_key[end - 1]))
        --end;
    return real_path_key.substr(0, end > 1 ? end - 1 : end);
}

}  // namespace

bool InputsReached::HeldByAFolderReached(const std::string &real_path_key, const std::string &path) const
{
    if (folders_.empty() || !IsChartFileOrDatabaseName(real_path_key) ||
        folders_.count(FolderOfKey(real_path_key)) == 0)
        return false;
    std::error_code error;
    // ListFolder takes regular files alone, so a folder named like a chart file does not count as
    // held.
    return std::filesystem::is_regular_file(files::PathFromText(path), error);
}

bool InputsReached::FirstTimeOfFile(const std::string &path)
{
    std::string key = RealPathKey(path);
    if (files_.count(key) != 0 || HeldByAFolderReached(key, path))
        return false;
    files_.insert(std::move(key));
    return true;
}

bool InputsReached::FirstTimeOfFolder(const FolderInputs &folder)
{
    return folders_.insert(folder.real_path_key).second;
}

bool InputsReached::FirstTimeInFolder(const FolderInputs &folder, const FolderFile &file)
{
    // A link's real path may lie in another folder, so it is resolved and recorded like a file
    // listed on its own.
    if (file.link)
        return FirstTimeOfFile(file.path);
    if (files_.empty())
        return true;
    // Joins the folder's key and the folded name instead of resolving each file's path: "/data"
    // and "a.hor" give "/data/a.hor", while a root's key already ends in a separator. The file is
    // not recorded, since its folder's key stands for it.
    std::string key = folder.real_path_key;
    if (key.empty() || !files::IsFolderSeparator(key.back()))
        key += files::kPathSeparator;
    return files_.count(key + FoldedAsTheSystemCompares(EntryFileName(file.path))) == 0;
}

bool IsFolder(const std::string &path)
{
    return files::DirectoryExists(path.c_str());
}

bool IsChartFileEntry(const std::string &path)
{
    return LowerAscii(EntryExtension(path)) == ".hor" && !IsFolder(path);
}

bool ListHoldsTalmironFile(const std::vector<std::string> &list, AAF &scratch)
{
    ChartFileReader reader(kDefaultCodePage);
    for (const std::string &entry : list) {
        // The extension is tested before the file is opened, and the search ends at the first
        // Talmiron chart.
        if (IsChartFileEntry(entry) && reader.Load(entry) && reader.AsTalmiron(scratch))
            return true;
    }
    return false;
}
