#pragma once
// How far a window's run has come, by input size: every entry of the list
// weighs its file's size, a folder the sizes of its chart files and
// databases, and the entry under way counts with the share of it read.

#include <string>
#include <vector>

class TextStore;

class RunProgress {
public:
    // Measures the entries of `list`; one that cannot be measured weighs as
    // little as an empty file.
    explicit RunProgress(const std::vector<std::string> &list);

    // The share of the run done, in thousandths, with entry `entry` under
    // way (-1 before the first) and `within` (0 to 1) of it read. It never
    // goes back: an entry read again (a Morinus chart file kept from the
    // Talmiron unit) counts once.
    int ThousandthsAt(int entry, double within);
    // The chart files directly inside a folder entry, 0 for any other.
    int ChartFilesIn(int entry) const;

private:
    struct Entry {
        double weight;
        int chart_files;
        bool done;
    };

    std::vector<Entry> entries_;
    double total_ = 0;
    double done_ = 0;
    int current_ = -1;
    int shown_ = 0;
};

// The share of a store's text that its cursor has passed: how much of a
// database has been read.
double ShareRead(const TextStore &store);
