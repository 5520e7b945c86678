/*
 * Weighs the entries of a list by size and turns a position in the list into thousandths of the
 * run. The constructor measures the entries once; ThousandthsAt then moves the weight of an entry
 * left behind into done_ and holds its result from falling. ShareRead gives the share read of a
 * database, in the form ThousandthsAt takes.
 */
#include "run_progress.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "chart_files.h"
#include "files.h"
#include "text_store.h"

namespace {

// Every entry weighs a little, so that a list of empty files still moves on.
constexpr double kLeastWeight = 1.0;

double FileSize(const std::string &path)
{
    // With an error code the size query reports a missing or unreadable file here instead of
    // throwing.
    std::error_code error;
    const auto size = std::filesystem::file_size(files::PathFromText(path), error);
    return error ? 0.0 : static_cast<double>(size);
}

}  // namespace

RunProgress::RunProgress(const std::vector<std::string> &list)
{
    for (const std::string &path : list) {
        Entry entry{kLeastWeight, 0, false};
        if (IsFolder(path)) {
            FolderInputs inputs;
            if (ListFolder(path, inputs)) {
                for (const FolderFile &chart_file : inputs.chart_files)
                    entry.weight += FileSize(chart_file.path);
                for (const FolderFile &database : inputs.databases)
                    entry.weight += FileSize(database.path);
                entry.chart_files = static_cast<int>(inputs.chart_files.size());
            }
        } else {
            entry.weight += FileSize(path);
        }
        total_ += entry.weight;
        entries_.push_back(entry);
    }
}

int RunProgress::ThousandthsAt(int entry, double within)
{
    if (entry != current_) {
        // The entry left behind counts in full, however far it was read. Its done flag keeps the
        // weight from being added again if the run returns to it.
        if (current_ >= 0 && !entries_[static_cast<size_t>(current_)].done) {
            entries_[static_cast<size_t>(current_)].done = true;
            done_ += entries_[static_cast<size_t>(current_)].weight;
        }
        current_ = entry;
    }
    double share = done_;
    if (entry >= 0 && static_cast<size_t>(entry) < entries_.size() && !entries_[static_cast<size_t>(entry)].done)
        share += std::clamp(within, 0.0, 1.0) * entries_[static_cast<size_t>(entry)].weight;
    // Files of 99 and 299 bytes weigh 100 and 300. With the first done and half of the second
    // read, the share is 100 + 150 of 400, which gives 625.
    const int thousandths = total_ > 0 ? static_cast<int>(1000.0 * share / total_) : 0;
    // The last value shown is the lower bound, so a smaller result repeats it.
    shown_ = std::clamp(thousandths, shown_, 1000);
    return shown_;
}

int RunProgress::ChartFilesIn(int entry) const
{
    if (entry < 0 || static_cast<size_t>(entry) >= entries_.size())
        return 0;
    return entries_[static_cast<size_t>(entry)].chart_files;
}

double ShareRead(const TextStore &store)
{
    const long long left = store.BytesLeftFrom(store.cursor());
    // A store without text would otherwise divide by zero.
    if (left < 0 || store.text_length() <= 0)
        return 0.0;
    return 1.0 - static_cast<double>(left) / static_cast<double>(store.text_length());
}
