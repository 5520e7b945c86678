/*
 * Checks how output files get their numbers, names and folder. Day counts feed the unit number,
 * input paths give unit names, and OutputNames turns a folder, name and extension into a path that
 * avoids inputs and earlier claims. The file system cases work in a ScratchFolder and set up real
 * files and folders first, because the answers depend on what is on disk. The folder tests then
 * separate choosing a default folder from making it.
 */
#include <gtest/gtest.h>

#include "files.h"
#include "window_session.h"
#include "engine.h"
#include "scratch_folder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kSeparator(1, files::kPathSeparator);

// Day 45000.5 times 32768 is 1474576384, and its remainder modulo 1048576 is 278528. The wrap
// comes after 32 days because 32 times 32768 is exactly 2 to the 20th.
TEST(UnitNumber, CountsStepsOfOne32768thDayModulo2To20)
{
    EXPECT_DOUBLE_EQ(DayCount(1899, 12, 30, 0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(DayCount(2023, 3, 15, 12, 0, 0), 45000.5);
    EXPECT_EQ(UnitNumber(DayCount(2023, 3, 15, 12, 0, 0)), 278528);
    // One step is 86400 / 32768 s: 2.6 s later is still the same step.
    EXPECT_EQ(UnitNumber(DayCount(2023, 3, 15, 12, 0, 2.6)), 278528);
    // A step lasts 2.63671875 s, so 2.7 s is just past the boundary.
    EXPECT_EQ(UnitNumber(DayCount(2023, 3, 15, 12, 0, 2.7)), 278529);
    // 32 days later the number comes round again.
    EXPECT_EQ(UnitNumber(DayCount(2023, 4, 16, 12, 0, 0)), 278528);
    EXPECT_EQ(UnitNumber(0.0), 0);
}

// The clock's reading cannot be known in advance, so wide bounds stand in for an exact value. A
// machine whose clock is set before 2020 fails here.
TEST(UnitNumber, LocalDayCountFollowsTheLocalClock)
{
    const double now = CurrentLocalDayCount();
    EXPECT_GT(now, DayCount(2020, 1, 1, 0, 0, 0));
    EXPECT_LT(now, DayCount(2200, 1, 1, 0, 0, 0));
}

TEST(OutputNames, UnitNameDropsFolderAndTheLastExtension)
{
    EXPECT_EQ(UnitNameOfInput("/data/my.file.aaf"), "my.file");
    EXPECT_EQ(UnitNameOfInput("/data/v1.2/clients.qck"), "clients");
    // The separator is added when the folder does not end in one, and not doubled when it does.
    EXPECT_EQ(JoinOutputPath("/out", "clients.aaf"), std::string("/out") + files::kPathSeparator + "clients.aaf");
    EXPECT_EQ(JoinOutputPath("/out/", "clients.aaf"), "/out/clients.aaf");
}

#ifndef _WIN32
TEST(OutputNames, NeverNamesAnInputOrAnOutputOfTheSameRunTwice)
{
    ScratchFolder scratch;
    const std::filesystem::path &folder = scratch.path();
    const std::string out = folder.string();
    // The temporary stream is destroyed at the end of the statement, so the file is closed and on
    // disk before any name is claimed.
    std::ofstream(folder / "clients.aaf") << "input";
    std::ofstream(folder / "clients_2.aaf") << "input";

    // The second input is spelled with "./" and must still block clients_2.aaf. The third lies in
    // another folder, so clients.qck stays free here.
    OutputNames names({out + kSeparator + "clients.aaf", out + kSeparator + "./clients_2.aaf", "/elsewhere/clients.qck"});
    EXPECT_EQ(names.Claim(out, "clients", ".aaf").path, out + kSeparator + "clients_3.aaf");
    // The test writes no clients_3.aaf, so the step to _4 rests on the earlier claim being
    // remembered. Numbers are counted per extension: the .qck and bare names start afresh.
    EXPECT_EQ(names.Claim(out, "clients", ".aaf").path, out + kSeparator + "clients_4.aaf");
    EXPECT_EQ(names.Claim(out, "clients", ".qck").path, out + kSeparator + "clients.qck");
    EXPECT_EQ(names.Claim(out, "clients", ".qck").path, out + kSeparator + "clients_2.qck");
    EXPECT_EQ(names.Claim(out, "clients", "").path, out + kSeparator + "clients");
    EXPECT_EQ(names.Claim(out, "clients", "").path, out + kSeparator + "clients_2");
}

// An earlier run's output is replaced, and said to be, or kept beside the
// new one; a Morinus folder that holds an input is never replaced.
TEST(OutputNames, EarlierOutputsAreReplacedOrKept)
{
    ScratchFolder scratch;
    const std::filesystem::path &folder = scratch.path();
    const std::string out = folder.string();
    std::ofstream(folder / "clients.qck") << "earlier";
    std::filesystem::create_directories(folder / "charts");
    std::filesystem::create_directories(folder / "family");
    std::ofstream(folder / "family" / "anna.hor") << "input";
    // The input lies inside family, and that is what protects the whole folder even under Replace.
    const std::vector<std::string> inputs = {out + kSeparator + "family" + kSeparator + "anna.hor"};
    struct Case {
        EarlierOutputs earlier;
        const char *name;
        const char *extension;
        const char *path;
        bool replaces;
    };
    const Case cases[] = {
        {EarlierOutputs::Replace, "clients", ".qck", "clients.qck", true},
        {EarlierOutputs::Replace, "charts", "", "charts", true},
        {EarlierOutputs::Replace, "family", "", "family_2", false},
        {EarlierOutputs::Replace, "new", ".qck", "new.qck", false},
        {EarlierOutputs::KeepBoth, "clients", ".qck", "clients_2.qck", false},
        {EarlierOutputs::KeepBoth, "charts", "", "charts_2", false},
        {EarlierOutputs::KeepBoth, "family", "", "family_2", false},
    };
    for (const Case &c : cases) {
        // A new object per row makes each row a run of its own, free of earlier claims. The folder
        // is shared, though: the KeepBoth rows expect clients.qck and charts to be in the way
        // still, so a claim under Replace must not delete them itself.
        OutputNames names(inputs, c.earlier);
        const ClaimedOutput claimed = names.Claim(out, c.name, c.extension);
        EXPECT_EQ(claimed.path, out + kSeparator + c.path) << c.name;
        EXPECT_EQ(claimed.replaces, c.replaces) << c.name;
    }
}
#endif

}  // namespace

namespace {

// The window's default folder: its own where it can write, else "Kelmora" in
// the documents folder, made with the documents folder itself when that is
// missing too.
TEST(OutputFolder, ProgramFolderFirstThenTheDocumentsFolder)
{
    ScratchFolder scratch;
    const std::string program = scratch.Child("program");
    const std::string documents = scratch.Child("documents");
    // The documents folder is left missing on purpose; MakeOutputFolder has to create it together
    // with Kelmora below.
    std::filesystem::create_directories(program);
    const std::string kelmora = documents + kSeparator + "Kelmora";

    EXPECT_EQ(DefaultOutputFolder(program, documents), program);
    EXPECT_EQ(DefaultOutputFolder(scratch.Child("missing"), documents), kelmora);
    // With no documents folder to fall back on, the program folder is returned even though it does
    // not exist.
    EXPECT_EQ(DefaultOutputFolder(scratch.Child("missing"), ""), scratch.Child("missing"));
    // The probes leave nothing behind, and nothing is made before a run.
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"program"});
    EXPECT_TRUE(std::filesystem::is_empty(program));

    EXPECT_TRUE(MakeOutputFolder(kelmora));
    EXPECT_TRUE(std::filesystem::is_directory(kelmora));
    EXPECT_TRUE(MakeOutputFolder(kelmora)) << "made already";
    std::ofstream(scratch.path() / "a file") << "x";
    // A regular file stands where the parent folder should be, so creation must report failure.
    EXPECT_FALSE(MakeOutputFolder(scratch.Child("a file") + kSeparator + "Kelmora"));
}

}  // namespace
