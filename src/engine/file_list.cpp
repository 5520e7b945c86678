/*
 * Keeps a list of input paths sorted and without repeats, and derives comparison keys and
 * extensions from single paths. AddToFileList turns each new path into an absolute, normalized
 * entry, checks its folded form against those already listed, and sorts once at the end. That
 * check goes by spelling alone, whereas RealPathKey also resolves links on disk.
 */
#include "engine.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "files.h"
#include "encodings.h"

bool ListedBefore(const std::string &left, const std::string &right)
{
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII whatever the sign of char.
        const auto a = static_cast<unsigned char>(LowerAscii(left[i]));
        const auto b = static_cast<unsigned char>(LowerAscii(right[i]));
        if (a != b)
            return a < b;
    }
    if (left.size() != right.size())
        return left.size() < right.size();
    // Only texts equal but for letter case get here; comparing bytes puts "A.hor" before "a.hor"
    // in every run.
    return left < right;
}

std::string ListEntryForm(const std::string &path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path absolute = fs::absolute(files::PathFromText(path), error);
    fs::path normal = absolute.lexically_normal();
    // A folder is listed without a separator at its end, so that its name is
    // its last part.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    // If no absolute path could be formed, the entry is the text as given.
    return error ? path : files::TextOfPath(normal);
}

std::string FoldedAsTheSystemCompares(std::string path, files::PathStyle style)
{
    return style == files::PathStyle::Windows ? LowerInUserCharacterSet(std::move(path)) : path;
}

std::string RealPathKey(const std::string &path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path resolved = fs::absolute(files::PathFromText(path), error);
    if (!error)
        resolved = fs::weakly_canonical(resolved, error);
    // Catches a failure of either step above, so a key always comes back.
    if (error)
        resolved = files::PathFromText(path).lexically_normal();
    return FoldedAsTheSystemCompares(files::TextOfPath(resolved));
}

void AddToFileList(std::vector<std::string> &list, const std::vector<std::string> &paths)
{
    std::set<std::string> listed;
    for (const std::string &entry : list)
        listed.insert(FoldedAsTheSystemCompares(entry));
    for (const std::string &path : paths) {
        std::string entry = ListEntryForm(path);
        // The first spelling met stays in the list; a later one with the same folded form is
        // dropped.
        if (listed.insert(FoldedAsTheSystemCompares(entry)).second)
            list.push_back(std::move(entry));
    }
    std::sort(list.begin(), list.end(), ListedBefore);
}

std::string EntryExtension(const std::string &entry, files::PathStyle style)
{
    const size_t last_dot = entry.rfind('.');
    if (last_dot == std::string::npos)
        return std::string();
    // A separator after the last dot means that the dot belongs to a folder: "a.b/chart" has no
    // extension, "a.b/chart.hor" has ".hor".
    for (size_t i = last_dot + 1; i < entry.size(); ++i) {
        if (files::IsFolderSeparator(entry[i], style))
            return std::string();
    }
    return entry.substr(last_dot);
}
