// Faults injected into the real kelmora-convert.exe on Windows: inputs that
// vanish, are held locked by another program or are too large for a store,
// and older outputs that are read-only or held open. The run must go on with
// the other units, report what it could not write, and leave neither a
// partial file nor a lost older one. (A full disk cannot be simulated here;
// the POSIX tests fill one.)

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files.h"
#include "engine.h"
#include "numbered_charts.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A file held open without sharing, as a program that locks it does.
class HeldFile {
public:
    // Shared with no other opener: it can be neither read, written, moved
    // nor deleted meanwhile. A folder is held with FILE_FLAG_BACKUP_SEMANTICS.
    explicit HeldFile(const fs::path &path, DWORD flags = FILE_ATTRIBUTE_NORMAL)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, flags, nullptr))
    {
    }
    ~HeldFile() { CloseHandle(handle_); }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

class FaultInjection : public testing::Test {
protected:
    void SetUp() override
    {
        folder = scratch.path();
        fs::create_directories(folder / "out");
    }
    void TearDown() override
    {
        for (const auto &entry : fs::directory_iterator(folder / "out"))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    fs::path Input(const std::string &name, const std::string &bytes) const
    {
        WriteWholeFile(folder / name, bytes);
        return folder / name;
    }

    ProgramOutcome Convert(const std::vector<std::string> &arguments) const
    {
        std::vector<std::string> argv = {KELMORA_CONVERT, "--output-dir", files::TextOfPath(folder / "out")};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunProgram(argv, folder);
    }

    std::vector<std::string> OutputNames() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder / "out"))
            names.push_back(files::TextOfPath(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Output(const std::string &name) const { return files::TextOfPath(folder / "out" / name); }

    ScratchFolder scratch;
    fs::path folder;
};

TEST_F(FaultInjection, InputsThatVanishAreLockedOrAreTooLargeArePassedOver)
{
    const fs::path good = Input("good.aaf", SampleAafCharts(2));
    const fs::path locked = Input("locked.aaf", SampleAafCharts(2));
    const HeldFile lock(locked);
    ASSERT_TRUE(lock.held());
    const fs::path huge = folder / "huge.aaf";
    {
        std::ofstream create(huge, std::ios::binary);
    }
    fs::resize_file(huge, (1ull << 31) + 4096);
    const fs::path vanished = folder / "vanished.aaf";

    const ProgramOutcome outcome = Convert({files::TextOfPath(good), files::TextOfPath(locked),
                                            files::TextOfPath(huge), files::TextOfPath(vanished)});

    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    EXPECT_EQ(OutputNames(), std::vector<std::string>{"good.aaf"});
    EXPECT_NE(outcome.err.find("Passed over " + ListEntryForm(files::TextOfPath(locked)) +
                               ": not readable: Permission denied"),
              std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Passed over " + ListEntryForm(files::TextOfPath(vanished)) +
                               ": not readable: No such file or directory"),
              std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Passed over " + ListEntryForm(files::TextOfPath(huge))), std::string::npos)
        << outcome.err;
}

// Windows will not replace a read-only file, nor one that a program holds
// open; the older file stays, the failure is reported, no temporary file
// is left, and the other units are written.
TEST_F(FaultInjection, OlderOutputsThatCannotBeReplacedAreReportedAndKept)
{
    for (const std::string target : {"aaf", "qck", "csv", "num"}) {
        SCOPED_TRACE(target);
        TearDown();
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        const fs::path first = Input("first.aaf", SampleAafCharts(2));
        const fs::path second = Input("second.aaf", SampleAafCharts(3));
        const fs::path third = Input("third.aaf", SampleAafCharts(1));
        const std::string extension = "." + target;
        WriteWholeFile(folder / "out" / ("first" + extension), "a read-only file");
        SetFileAttributesW((folder / "out" / ("first" + extension)).c_str(), FILE_ATTRIBUTE_READONLY);
        WriteWholeFile(folder / "out" / ("second" + extension), "an open file");
        ProgramOutcome outcome;
        {
            const HeldFile open_elsewhere(folder / "out" / ("second" + extension));
            ASSERT_TRUE(open_elsewhere.held());
            outcome = Convert({"--to", target, files::TextOfPath(first), files::TextOfPath(second),
                               files::TextOfPath(third)});
        }

        EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
        // The findings' counts lie between the failures and the last line.
        const std::vector<std::string> lines = Split(outcome.err, "\n");
        ASSERT_GE(lines.size(), 4u) << outcome.err;
        EXPECT_EQ(lines[0], "Could not write " + Output("first" + extension) + ": Permission denied");
        EXPECT_EQ(lines[1], "Could not write " + Output("second" + extension) + ": Permission denied");
        EXPECT_EQ(lines[lines.size() - 2], "Wrote 1 chart into 1 output.");
        EXPECT_EQ(outcome.out, "Wrote " + Output("third" + extension) + ": 1 chart\n");
        EXPECT_EQ(ReadWholeFile(folder / "out" / ("first" + extension)), "a read-only file");
        EXPECT_EQ(ReadWholeFile(folder / "out" / ("second" + extension)), "an open file");
        EXPECT_EQ(OutputNames(), (std::vector<std::string>{"first" + extension, "second" + extension,
                                                           "third" + extension}))
            << "no temporary file may stay behind";
    }
}

// An earlier Morinus folder that another program holds open cannot be
// replaced: the new folder, written beside it, goes again, the earlier one
// stays as it was, and the run names it with the system's reason.
TEST_F(FaultInjection, MorinusFolderHeldOpenIsReportedAndKeptAsItWas)
{
    const fs::path input = Input("charts.aaf", "#A93:Held,Open,F,05.03.1971g,14:30,Szeged,Hungary\r\n"
                                               "#B93:*,46N15,20E07,1he00,0\r\n\r\n" + SampleAafCharts(1));
    fs::create_directories(folder / "out" / "charts");
    WriteWholeFile(folder / "out" / "charts" / "Of An Earlier Run.hor", "an earlier chart");
    ProgramOutcome outcome;
    {
        const HeldFile open_elsewhere(folder / "out" / "charts", FILE_FLAG_BACKUP_SEMANTICS);
        ASSERT_TRUE(open_elsewhere.held());
        outcome = Convert({"--to", "hor", files::TextOfPath(input)});
    }

    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    EXPECT_NE(outcome.err.find("Could not write " + Output("charts") + ": "), std::string::npos) << outcome.err;
    EXPECT_EQ(OutputNames(), std::vector<std::string>{"charts"}) << "the new folder may not stay beside";
    std::vector<std::string> charts;
    for (const auto &entry : fs::directory_iterator(folder / "out" / "charts"))
        charts.push_back(files::TextOfPath(entry.path().filename()));
    EXPECT_EQ(charts, std::vector<std::string>{"Of An Earlier Run.hor"});
    EXPECT_EQ(ReadWholeFile(folder / "out" / "charts" / "Of An Earlier Run.hor"), "an earlier chart");
}

}  // namespace
