#pragma once
// Where the output units of a run go. A unit never replaces an output that the
// same run wrote, nor one of the run's own input files, nor a folder that
// holds one: such a unit gets "_2", "_3" ... before its extension (for a
// Morinus folder, at the end of the folder name). Outputs of earlier runs are
// replaced, or kept beside the new ones named the same way.

#include <set>
#include <string>
#include <vector>

// The name of an input without its folder and without its extension (the text
// from the name's last "." on): "c:\data\my.file.aaf" gives "my.file".
std::string UnitNameOfInput(const std::string &entry);

// The name of a folder input: its last name, whole ("c:\data\charts.2023"
// gives "charts.2023"); "charts" for a folder that has none, a root.
std::string UnitNameOfFolder(const std::string &entry);

// The name of the unit an entry of the list gives in separate files: a
// folder's or an input's.
std::string UnitNameOfEntry(const std::string &entry);

// The folder and the name joined with one path separator.
std::string JoinOutputPath(const std::string &folder, const std::string &name);

// What a run does with an output of an earlier run of the same name.
enum class EarlierOutputs { Replace, KeepBoth };

struct ClaimedOutput {
    std::string path;
    bool replaces = false;   // an earlier output has that name
};

class OutputNames {
public:
    explicit OutputNames(const std::vector<std::string> &input_paths,
                         EarlierOutputs earlier = EarlierOutputs::Replace);

    // The path for a unit named `name` in `folder`, with `extension` (empty for
    // a Morinus folder); the path is taken by this run from now on.
    ClaimedOutput Claim(const std::string &folder, const std::string &name, const std::string &extension);

    // Takes `path` for another file of the run, such as its report, so that
    // no unit is given it; false, and nothing taken, when it is an input.
    bool Reserve(const std::string &path);

private:
    bool Taken(const std::string &path, const std::string &key, bool folder) const;

    EarlierOutputs earlier_;
    std::set<std::string> input_keys_;
    std::set<std::string> claimed_keys_;
};
