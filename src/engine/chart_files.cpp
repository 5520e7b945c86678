#include "chart_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "aaf.h"
#include "chart_copy.h"
#include "chart_text.h"
#include "file_layer.h"
#include "file_list.h"
#include "letter_case.h"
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
    while (bytes.size() < kMorinusReadLimit) {
        const size_t filled = bytes.size();
        bytes.resize(filled + kReadStep);
        const size_t got = file.Read(bytes.data() + filled, kReadStep);
        bytes.resize(filled + got);
        if (got < kReadStep)
            break;
    }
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
    chart_->read_notes.Clear();
    return ReadFileStart(path, bytes_);
}

void ChartFileReader::LoadKept(std::vector<unsigned char> bytes)
{
    chart_->read_notes.Clear();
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
    return DecodeMorinusChart(bytes_.data(), bytes_.size(), page_, *chart_);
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

Result ListChartFiles(const std::string &folder, std::vector<std::string> &paths)
{
    namespace fs = std::filesystem;
    paths.clear();
    std::error_code error;
    fs::directory_iterator entry(files::PathFromText(folder), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code kind_error;
        const std::string path = files::TextOfPath(entry->path());
        if (LowerAscii(EntryExtension(path)) == ".hor" && entry->is_regular_file(kind_error))
            paths.push_back(path);
    }
    if (error)
        return Result::Failed(files::ErrorText(error.default_error_condition().value()));
    std::sort(paths.begin(), paths.end(), ListedBefore);
    return Result();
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
        if (IsChartFileEntry(entry) && reader.Load(entry) && reader.AsTalmiron(scratch))
            return true;
    }
    return false;
}
