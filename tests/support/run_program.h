#pragma once
// The one way the tests run a program: the program under test, or python3 as
// an independent judge.

#include <filesystem>
#include <string>
#include <vector>

// Applied on POSIX only; Windows has no such limits for one process.
struct ProgramLimits {
    long long file_size = -1;      // RLIMIT_FSIZE in bytes, -1 for none
    bool as_unprivileged = false;  // drop root, so that file modes apply
};

struct ProgramOutcome {
    int status = -1;   // the exit status, -1 when the program did not exit
    std::string out;
    std::string err;
};

// Runs `argv` (the program's path first) in a child process, the limits
// applied there only, with no standard input; standard output and error are
// caught in files in `scratch`. Lines come back ending in LF on every
// platform.
ProgramOutcome RunProgram(const std::vector<std::string> &argv, const std::filesystem::path &scratch,
                          const ProgramLimits &limits = {});

// Whether python3 can be run, for the checks that ask Python's own codecs
// and pickle.
bool PythonAvailable(const std::filesystem::path &scratch);

// Runs python3 with `script` and its arguments; what it printed, standard
// error included.
std::string RunPython(const std::string &script, const std::vector<std::string> &arguments,
                      const std::filesystem::path &scratch);

// The items of every chart file of a Morinus folder, as Python's pickle
// reads them: a line per file, the items named by `indexes` ("0, 26") as
// JSON and separated by blanks, the lines sorted.
std::vector<std::string> MorinusItemsByPython(const std::filesystem::path &folder, const std::string &indexes,
                                              const std::filesystem::path &scratch);
