/*
 * Starts a child process with its output sent to two files in the scratch folder, waits for it to
 * end, and returns the files' text with the exit status. One of two RunProgram bodies is compiled:
 * CreateProcessW on Windows, fork and execvp elsewhere. The Python helpers build a python3 command
 * and go through RunProgram, so they behave alike on both. Runs reuse the names stdout.txt and
 * stderr.txt, so those sharing a scratch folder must follow one another.
 */
#include "run_program.h"

#include <fstream>
#include <iterator>

#include "scratch_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "encodings.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

#ifdef _WIN32

// Programs write their lines with CR LF here; the tests compare the lines.
std::string WithoutCarriageReturns(std::string text)
{
    // Compacts in place: `kept` never passes `i`. Only a CR directly before an LF goes, so
    // "a\r\r\n" becomes "a\r\n".
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            text[kept++] = text[i];
    }
    text.resize(kept);
    return text;
}

// One argument as the C run-time of the child splits the command line again:
// quoted, with the backslashes before a quote doubled.
void AppendQuoted(std::wstring &line, const std::wstring &argument)
{
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows whether they need doubling. For
        // a\"b the count is 1 at the quote, so 2 * 1 + 1 = 3 backslashes precede it: one literal
        // backslash and an escaped quote.
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

HANDLE InheritableFile(const std::filesystem::path &path, DWORD access, DWORD disposition)
{
    // The child can use these handles only if they are inheritable, which CreateFileW's default is
    // not.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    return CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

#else

constexpr uid_t kNobody = 65534;

#endif

}  // namespace

#ifdef _WIN32

// Limits have no counterpart here; the tests that need them are POSIX ones.
ProgramOutcome RunProgram(const std::vector<std::string> &argv, const std::filesystem::path &scratch,
                          const ProgramLimits &)
{
    const std::filesystem::path out_file = scratch / "stdout.txt";
    const std::filesystem::path err_file = scratch / "stderr.txt";
    std::wstring line;
    for (const std::string &argument : argv) {
        if (!line.empty())
            line += L' ';
        AppendQuoted(line, WideFromUtf8(argument));
    }
    const HANDLE out = InheritableFile(out_file, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = InheritableFile(err_file, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE none = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = none;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    // A program that could not be started is tried twice more: under Wine,
    // with many tests starting programs at once, a start can fail for no
    // fault of the program. One that ran is never run again.
    bool started = false;
    DWORD start_error = 0;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        if (attempt > 0)
            Sleep(500);
        // CreateProcessW may write into the command line, hence the mutable buffer. With no
        // application name given, the program is taken from the first quoted argument.
        started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                 &startup, &process);
        if (!started)
            start_error = GetLastError();
    }
    for (const HANDLE handle : {out, err, none})
        CloseHandle(handle);
    ProgramOutcome outcome;
    if (!started) {
        outcome.err = "could not start " + argv[0] + ": Windows error " + std::to_string(start_error);
        return outcome;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const bool exited = GetExitCodeProcess(process.hProcess, &status);
    // Fetched at once, since the CloseHandle calls below could replace the last error.
    const DWORD exit_error = exited ? 0 : GetLastError();
    if (exited)
        outcome.status = static_cast<int>(status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    outcome.out = WithoutCarriageReturns(ReadFile(out_file));
    outcome.err = WithoutCarriageReturns(ReadFile(err_file));
    if (!exited)
        outcome.err += "no exit status: Windows error " + std::to_string(exit_error);
    return outcome;
}

#else

ProgramOutcome RunProgram(const std::vector<std::string> &argv, const std::filesystem::path &scratch,
                          const ProgramLimits &limits)
{
    const std::filesystem::path out_file = scratch / "stdout.txt";
    const std::filesystem::path err_file = scratch / "stderr.txt";
    // execvp wants mutable, null-terminated pointers. They point into this copy, which must stay
    // unchanged until the child has used them.
    std::vector<std::string> argv_text = argv;
    std::vector<char *> arguments;
    for (std::string &argument : argv_text)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Opened before the limits apply, so the files are created with the parent's rights even
        // when the child gives up root.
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
        // The group goes first: once the user is no longer root, setgid would be refused. A
        // failure ends the child rather than running the program as root.
        if (limits.as_unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(125);
        execvp(arguments[0], arguments.data());
        // Reached only when execvp fails, so a missing program gives status 127 here. _exit leaves
        // the parent's copied stdio buffers unflushed.
        _exit(127);
    }
    ProgramOutcome outcome;
    int raw = 0;
    if (child < 0 || waitpid(child, &raw, 0) != child)
        return outcome;
    // A child killed by a signal gives -1, but what it wrote before is still read.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = ReadFile(out_file);
    outcome.err = ReadFile(err_file);
    return outcome;
}

#endif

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
    // The exit status is dropped; a failing script shows itself by its traceback, which follows
    // the normal output.
    return outcome.out + outcome.err;
}

std::vector<std::string> MorinusItemsByPython(const std::filesystem::path &folder, const std::string &indexes,
                                              const std::filesystem::path &scratch)
{
    // Each file holds 27 pickles in a row, and every load goes on where the last stopped.
    // `indexes` is pasted in as a Python list, so "0, 26" picks the first and last items. Sorting
    // is needed because os.listdir has no fixed order.
    const std::string judge =
        "import json, os, pickle, sys\n"
        "lines = []\n"
        "for name in os.listdir(sys.argv[1]):\n"
        "    with open(os.path.join(sys.argv[1], name), 'rb') as f:\n"
        "        items = [pickle.load(f) for _ in range(27)]\n"
        "    lines.append(' '.join(json.dumps(items[i]) for i in [" + indexes + "]))\n"
        "print('\\n'.join(sorted(lines)))\n";
    std::vector<std::string> lines = Split(RunPython(judge, {folder.string()}, scratch), "\n");
    // print ends with a line end, so "a\nb\n" splits into "a", "b" and an empty piece, dropped
    // here.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}
