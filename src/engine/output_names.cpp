/*
 * Turns input entries into output names and hands out paths that meet neither an input nor a path
 * given out before. Paths are compared by their RealPathKey, held in two sets: the inputs' keys,
 * filled by the constructor, and the claimed keys, which Reserve and Claim add to. Each claim
 * narrows the next, so the order of calls decides which output gets a suffix.
 */
#include "engine.h"

#include "files.h"
#include "chart_files.h"

std::string UnitNameOfInput(const std::string &entry)
{
    std::string name = EntryFileName(entry);
    // Only the last dot and what follows go: a file name of "a.b.aaf" gives "a.b".
    const size_t last_dot = name.rfind('.');
    if (last_dot != std::string::npos)
        name.erase(last_dot);
    return name;
}

std::string UnitNameOfFolder(const std::string &entry)
{
    std::string name = EntryFileName(entry);
    return name.empty() ? "charts" : name;
}

std::string UnitNameOfEntry(const std::string &entry)
{
    return IsFolder(entry) ? UnitNameOfFolder(entry) : UnitNameOfInput(entry);
}

std::string JoinOutputPath(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    if (folder.back() == files::kPathSeparator || folder.back() == '/')
        return folder + name;
    return folder + files::kPathSeparator + name;
}

OutputNames::OutputNames(const std::vector<std::string> &input_paths, EarlierOutputs earlier) : earlier_(earlier)
{
    for (const std::string &path : input_paths)
        input_keys_.insert(RealPathKey(path));
}

// A Morinus folder replaced as a whole would take with it the inputs inside.
bool OutputNames::Taken(const std::string &path, const std::string &key, bool folder) const
{
    if (input_keys_.count(key) != 0 || claimed_keys_.count(key) != 0)
        return true;
    if (earlier_ == EarlierOutputs::KeepBoth && files::PathExists(path.c_str()))
        return true;
    if (folder) {
        // Keys that begin with this one sort after it in one stretch, which ends the walk.
        // Siblings can lie in that stretch too: for "out/a", the separator test passes over
        // "out/a-b" and stops at "out/a/x".
        for (auto inside = input_keys_.upper_bound(key);
             inside != input_keys_.end() && inside->compare(0, key.size(), key) == 0; ++inside) {
            if (inside->size() > key.size() && files::IsFolderSeparator((*inside)[key.size()]))
                return true;
        }
    }
    return false;
}

bool OutputNames::Reserve(const std::string &path)
{
    const std::string key = RealPathKey(path);
    // Only an input refuses the path; one already claimed is accepted again.
    if (input_keys_.count(key) != 0)
        return false;
    claimed_keys_.insert(key);
    return true;
}

ClaimedOutput OutputNames::Claim(const std::string &folder, const std::string &name, const std::string &extension)
{
    const bool is_folder = extension.empty();
    std::string path = JoinOutputPath(folder, name + extension);
    std::string key = RealPathKey(path);
    // The suffix goes before the extension: with "x.aaf" and "x_2.aaf" taken, the result is
    // "x_3.aaf".
    for (int suffix = 2; Taken(path, key, is_folder); ++suffix) {
        path = JoinOutputPath(folder, name + "_" + std::to_string(suffix) + extension);
        key = RealPathKey(path);
    }
    claimed_keys_.insert(key);
    // Under KeepBoth, Taken has just turned down existing paths, so this finds one only where
    // earlier outputs may be replaced.
    const bool replaces = files::PathExists(path.c_str());
    return {std::move(path), replaces};
}
