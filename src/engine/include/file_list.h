#pragma once
// The list of input files: sorted without regard to letter case, each path
// once, as the system compares paths (without regard to letter case on
// Windows). Every entry keeps the letters it was given: the outputs are
// named after them.

#include <string>
#include <vector>

#include "file_layer.h"

// The list's order: alphabetical without regard to letter case; entries that
// differ only in case keep a fixed order, so equal entries end up side by side.
bool ListedBefore(const std::string &left, const std::string &right);

// The form in which a chosen path is listed: absolute and normal, its letters
// as given.
std::string ListEntryForm(const std::string &path);

// A path as a system compares it: lower-cased where letter case does not
// tell files apart (Windows), as it is elsewhere.
std::string FoldedAsTheSystemCompares(std::string path, files::PathStyle style = files::kHostPathStyle);

// One spelling per file: absolute, with links and "." / ".." resolved as far
// as the path exists, folded as the system compares names.
std::string RealPathKey(const std::string &path);

// Adds `paths` to `list`, which is sorted and free of duplicates before and
// after the call; a path the list holds already, in whatever letter case the
// system takes for the same, keeps its listed spelling.
void AddToFileList(std::vector<std::string> &list, const std::vector<std::string> &paths);

// The extension of an entry: the text from its last ".", provided no folder
// separator follows it; otherwise empty. Compared without regard to letter
// case by the run.
std::string EntryExtension(const std::string &entry, files::PathStyle style = files::kHostPathStyle);
