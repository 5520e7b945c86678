// Faults injected into the real kelmora-convert: a folder it may not write, a
// disk that fills during a save, inputs that vanish, cannot be read or are too
// large for a store. The run must go on with the other units, report what it
// could not write, and leave neither a partial file nor a lost older one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "numbered_charts.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using Limits = ProgramLimits;
using Outcome = ProgramOutcome;

class FaultInjection : public testing::Test {
protected:
    void SetUp() override
    {
        folder = scratch.path();
        fs::create_directories(folder / "out");
        fs::permissions(folder, fs::perms::all);
        fs::permissions(folder / "out", fs::perms::all);
        // A copy the unprivileged user can reach, wherever the build lies.
        program = folder / "kelmora-convert";
        fs::copy_file(KELMORA_CONVERT, program);
        fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(folder / "out", fs::perms::all, ignored);
    }

    fs::path Input(const std::string &name, const std::string &bytes) const
    {
        const fs::path path = folder / name;
        WriteWholeFile(path, bytes);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
        return path;
    }

    // The copy of the program, writing into the scratch folder's "out".
    Outcome Convert(const std::vector<std::string> &arguments, const Limits &limits) const
    {
        std::vector<std::string> argv = {program.string(), "--output-dir", (folder / "out").string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunProgram(argv, folder, limits);
    }

    // The names in `out`, or in a folder of it, sorted.
    std::vector<std::string> OutputNames(const fs::path &within = {}) const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder / "out" / within))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // An AAF database of a chart whose notes take 2,000 bytes, then a small
    // one: with a file size limit of 1 KB only the second's Morinus file fits.
    fs::path InputWithBigNotes() const
    {
        std::string notes = "#note:";
        notes.append(2000, 'x');
        return Input("charts.aaf", "#A93:Big,Notes,F,05.03.1971g,14:30,Szeged,Hungary\r\n"
                                   "#B93:*,46N15,20E07,1he00,0\r\n" +
                                       notes + "\r\n\r\n" + SampleAafCharts(1));
    }

    ScratchFolder scratch;
    fs::path folder;
    fs::path program;
};

TEST_F(FaultInjection, OutputFolderThatMayNotBeWrittenIsReportedForEveryUnit)
{
    const fs::path first = Input("first.aaf", SampleAafCharts(2));
    const fs::path second = Input("second.aaf", SampleAafCharts(3));
    fs::permissions(folder / "out", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    Limits limits;
    limits.as_unprivileged = true;

    const Outcome outcome = Convert({first.string(), second.string()}, limits);

    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("first.aaf"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("second.aaf"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Permission denied"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out.find("Successful conversion!"), std::string::npos);
    EXPECT_TRUE(OutputNames().empty());
}

struct FullDiskCase {
    const char *target;
    const char *extension;
};

class FullDisk : public FaultInjection, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, FailedUnitKeepsTheEarlierFileAndTheOthersAreWritten)
{
    const FullDiskCase &target = GetParam();
    const fs::path big = Input("big.aaf", SampleAafCharts(60));
    const fs::path small = Input("small.aaf", SampleAafCharts(1));
    const std::string big_output = std::string("big") + target.extension;
    const std::string small_output = std::string("small") + target.extension;
    WriteWholeFile(folder / "out" / big_output, "an earlier file of the same name");
    Limits limits;
    limits.file_size = 1024;

    const Outcome outcome = Convert({"--to", target.target, big.string(), small.string()}, limits);

    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    EXPECT_NE(outcome.err.find(big_output), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("File too large"), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadWholeFile(folder / "out" / big_output), "an earlier file of the same name");
    EXPECT_FALSE(ReadWholeFile(folder / "out" / small_output).empty());
    EXPECT_EQ(OutputNames(), (std::vector<std::string>{big_output, small_output}))
        << "no temporary file may stay behind";
}

INSTANTIATE_TEST_SUITE_P(EveryFileTarget, FullDisk,
                         testing::Values(FullDiskCase{"aaf", ".aaf"}, FullDiskCase{"qck", ".qck"},
                                         FullDiskCase{"csv", ".csv"}, FullDiskCase{"num", ".num"}),
                         [](const testing::TestParamInfo<FullDiskCase> &parameter) { return parameter.param.target; });

// A database large enough that its lines are composed in pieces on several
// threads: a write that fails partway still ends in the system's reason and
// leaves no file behind.
TEST_P(FullDisk, LargeDatabaseThatDoesNotFitIsReported)
{
    const FullDiskCase &target = GetParam();
    const fs::path big = Input("large.aaf", SampleAafCharts(40000));
    Limits limits;
    limits.file_size = 512 * 1024;

    const Outcome outcome = Convert({"--to", target.target, big.string()}, limits);

    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    EXPECT_NE(outcome.err.find("File too large"), std::string::npos) << outcome.err;
    EXPECT_TRUE(OutputNames().empty()) << "no temporary file may stay behind";
}

TEST_F(FaultInjection, MorinusChartTooLargeForTheDiskIsReportedAndTheOthersWritten)
{
    const fs::path input = InputWithBigNotes();
    Limits limits;
    limits.file_size = 1024;

    const Outcome outcome = Convert({"--to", "hor", input.string()}, limits);

    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    EXPECT_NE(outcome.err.find("charts"), std::string::npos) << outcome.err;
    EXPECT_EQ(OutputNames("charts"), std::vector<std::string>{"Sample0 Anna.hor"})
        << "no partial chart file may stay behind";
}

// An earlier Morinus folder is replaced only by a whole new one: with a chart
// that cannot be written, the new folder beside it goes again and the earlier
// one stays as it was.
TEST_F(FaultInjection, EarlierMorinusFolderStaysWhenTheNewOneCannotBeWrittenWhole)
{
    const fs::path input = InputWithBigNotes();
    fs::create_directories(folder / "out" / "charts");
    std::ofstream(folder / "out" / "charts" / "Of An Earlier Run.hor") << "an earlier chart";
    Limits limits;
    limits.file_size = 1024;

    const Outcome outcome = Convert({"--to", "hor", input.string()}, limits);

    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    EXPECT_NE(outcome.err.find("File too large"), std::string::npos) << outcome.err;
    EXPECT_EQ(OutputNames(), std::vector<std::string>{"charts"}) << "the new folder may not stay beside";
    EXPECT_EQ(OutputNames("charts"), std::vector<std::string>{"Of An Earlier Run.hor"});
}

// The report is written in pieces while the run goes on: one that fails
// partway still ends in the system's reason, leaves no file behind, and the
// outputs are written all the same. NUM keeps none of six fields, so the
// report is several times the size of the output.
TEST_F(FaultInjection, ReportTooLargeForTheDiskIsReportedAndTheOutputsWritten)
{
    const fs::path input = Input("charts.aaf", SampleAafCharts(5000));
    const fs::path report = folder / "findings" / "report.csv";
    fs::create_directories(report.parent_path());
    Limits limits;
    limits.file_size = 512 * 1024;

    const Outcome outcome = Convert({"--to", "num", "--report", report.string(), input.string()}, limits);

    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    EXPECT_NE(outcome.err.find(report.string()), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("File too large"), std::string::npos) << outcome.err;
    EXPECT_TRUE(fs::is_empty(report.parent_path())) << "no partial report may stay behind";
    EXPECT_EQ(OutputNames(), std::vector<std::string>{"charts.num"});
}

TEST_F(FaultInjection, InputsThatVanishCannotBeReadOrAreTooLargeArePassedOver)
{
    const fs::path good = Input("good.aaf", SampleAafCharts(2));
    const fs::path unreadable = Input("locked.aaf", SampleAafCharts(2));
    fs::permissions(unreadable, fs::perms::none);
    const fs::path huge = folder / "huge.aaf";
    {
        std::ofstream create(huge, std::ios::binary);
    }
    fs::resize_file(huge, (1ull << 31) + 4096);  // sparse: takes no disk space
    fs::permissions(huge, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path vanished = folder / "vanished.aaf";
    Limits limits;
    limits.as_unprivileged = true;

    const Outcome outcome = Convert({good.string(), unreadable.string(), huge.string(), vanished.string()}, limits);

    EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
    EXPECT_EQ(OutputNames(), std::vector<std::string>{"good.aaf"});
    for (const fs::path &passed_over : {unreadable, huge, vanished})
        EXPECT_NE(outcome.err.find("Passed over " + passed_over.string()), std::string::npos)
            << passed_over << "\n" << outcome.err;
}

}  // namespace
