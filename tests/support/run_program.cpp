#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

constexpr uid_t kNobody = 65534;

std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

ProgramOutcome RunProgram(const std::vector<std::string> &argv, const std::filesystem::path &scratch,
                          const ProgramLimits &limits)
{
    const std::filesystem::path out_file = scratch / "stdout.txt";
    const std::filesystem::path err_file = scratch / "stderr.txt";
    std::vector<std::string> argv_text = argv;
    std::vector<char *> arguments;
    for (std::string &argument : argv_text)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int none = open("/dev/null", O_RDONLY);
        dup2(out, 1);
        dup2(err, 2);
        dup2(none, 0);
        if (limits.file_size >= 0) {
            // A full disk: writes beyond the limit fail with EFBIG instead
            // of killing the process.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit = {static_cast<rlim_t>(limits.file_size), static_cast<rlim_t>(limits.file_size)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (limits.as_unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(125);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    ProgramOutcome outcome;
    int raw = 0;
    if (child < 0 || waitpid(child, &raw, 0) != child)
        return outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = ReadFile(out_file);
    outcome.err = ReadFile(err_file);
    return outcome;
}

bool PythonAvailable(const std::filesystem::path &scratch)
{
    return RunProgram({"python3", "-c", "print(1)"}, scratch).status == 0;
}

std::string RunPython(const std::string &script, const std::vector<std::string> &arguments,
                      const std::filesystem::path &scratch)
{
    std::vector<std::string> argv = {"python3", "-c", script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const ProgramOutcome outcome = RunProgram(argv, scratch);
    return outcome.out + outcome.err;
}
