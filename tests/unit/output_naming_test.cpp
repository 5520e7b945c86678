/*
 * Checks the number derived from a date and time, the names given to output files, and the choice
 * of the folder they go to. The number tests use fixed dates, apart from one that reads the local
 * clock. The naming and folder tests work on real files inside a ScratchFolder, and their steps
 * depend on order, since each claim or folder made changes what the next call finds.
 */
#include <gtest/gtest.h>

#include "file_layer.h"
#include "output_folder.h"
#include "output_names.h"
#include "scratch_folder.h"
#include "unit_number.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kSeparator(1, files::kPathSeparator);

TEST(UnitNumber, CountsStepsOfOne32768thDayModulo2To20)
{
    EXPECT_DOUBLE_EQ(DayCount(1899, 12, 30, 0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(DayCount(2023, 3, 15, 12, 0, 0), 45000.5);
    // 45000.5 days times 32768 is 1474576384 steps; modulo 1048576 that leaves 278528.
    EXPECT_EQ(UnitNumber(DayCount(2023, 3, 15, 12, 0, 0)), 278528);
    // One step is 86400 / 32768 s: 2.6 s later is still the same step.
    EXPECT_EQ(UnitNumber(DayCount(2023, 3, 15, 12, 0, 2.6)), 278528);
    // A step lasts about 2.637 s and the fraction is cut, not rounded, so the number changes
    // between 2.6 and 2.7 s.
    EXPECT_EQ(UnitNumber(DayCount(2023, 3, 15, 12, 0, 2.7)), 278529);
    // 32 days later the number comes round again.
    EXPECT_EQ(UnitNumber(DayCount(2023, 4, 16, 12, 0, 0)), 278528);
    EXPECT_EQ(UnitNumber(0.0), 0);
}

TEST(UnitNumber, LocalDayCountFollowsTheLocalClock)
{
    const double now = CurrentLocalDayCount();
    EXPECT_GT(now, DayCount(2020, 1, 1, 0, 0, 0));
    EXPECT_LT(now, DayCount(2200, 1, 1, 0, 0, 0));
}

TEST(OutputNames, UnitNameDropsFolderAndTheLastExtension)
{
    EXPECT_EQ(UnitNameOfInput("/data/my.file.aaf"), "my.file");
    // The dot in the folder name v1.2 must not be taken for the start of an extension.
    EXPECT_EQ(UnitNameOfInput("/data/v1.2/clients.qck"), "clients");
    EXPECT_EQ(JoinOutputPath("/out", "clients.aaf"), std::string("/out") + files::kPathSeparator + "clients.aaf");
    EXPECT_EQ(JoinOutputPath("/out/", "clients.aaf"), "/out/clients.aaf");
}

#ifndef _WIN32
TEST(OutputNames, NeverNamesAnInputOrAnOutputOfTheSameRunTwice)
{
    ScratchFolder scratch;
    const std::filesystem::path &folder = scratch.path();
    const std::string out = folder.string();
    std::ofstream(folder / "clients.aaf") << "input";
    std::ofstream(folder / "clients_2.aaf") << "input";

    OutputNames names({out + kSeparator + "clients.aaf", out + kSeparator + "./clients_2.aaf", "/elsewhere/clients.qck"});
    // clients.aaf and clients_2.aaf are both inputs, the second spelled through "./", so 3 is the
    // first free number. The next claim gets 4 because 3 has just been handed out.
    EXPECT_EQ(names.Claim(out, "clients", ".aaf"), out + kSeparator + "clients_3.aaf");
    EXPECT_EQ(names.Claim(out, "clients", ".aaf"), out + kSeparator + "clients_4.aaf");
    // The input of this name lies in another folder, so it does not block the plain name here.
    EXPECT_EQ(names.Claim(out, "clients", ".qck"), out + kSeparator + "clients.qck");
    EXPECT_EQ(names.Claim(out, "clients", ".qck"), out + kSeparator + "clients_2.qck");
    EXPECT_EQ(names.Claim(out, "clients", ""), out + kSeparator + "clients");
    EXPECT_EQ(names.Claim(out, "clients", ""), out + kSeparator + "clients_2");
}
#endif

}  // namespace

namespace {

// The window's folder: its own where it can write, else "Kelmora" in the
// documents folder (made when missing), else its own again.
TEST(OutputFolder, ProgramFolderFirstThenTheDocumentsFolder)
{
    ScratchFolder scratch;
    const std::string program = scratch.Child("program");
    const std::string documents = scratch.Child("documents");
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(documents);
    const std::string kelmora = documents + kSeparator + "Kelmora";

    const OutputFolder writable = ChooseOutputFolder(program, documents);
    EXPECT_EQ(writable.path, program);
    EXPECT_FALSE(writable.in_documents);
    EXPECT_EQ(OutputFolderLine(writable), "");
    // This has to be checked before the next call, which creates the folder.
    EXPECT_FALSE(std::filesystem::exists(kelmora));

    // A program folder that does not exist cannot be written to, which forces the second choice.
    const OutputFolder installed = ChooseOutputFolder(scratch.Child("missing"), documents);
    EXPECT_EQ(installed.path, kelmora);
    EXPECT_TRUE(installed.in_documents);
    EXPECT_TRUE(std::filesystem::is_directory(kelmora));
    EXPECT_EQ(OutputFolderLine(installed), "The converted files are in " + kelmora + ".");

    // With neither folder usable the program folder comes back unchanged, even though it does not
    // exist.
    const OutputFolder nowhere = ChooseOutputFolder(scratch.Child("missing"), scratch.Child("no/documents"));
    EXPECT_EQ(nowhere.path, scratch.Child("missing"));
    EXPECT_FALSE(nowhere.in_documents);
    // The probes leave nothing behind.
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"documents", "program"}));
    EXPECT_TRUE(std::filesystem::is_empty(program));
}

}  // namespace
