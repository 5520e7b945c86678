#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_list.h"

namespace {

#ifndef _WIN32
TEST(FileList, SortsWithoutRegardToCaseAndKeepsEachPathOnce)
{
    std::vector<std::string> list;
    AddToFileList(list, {"/data/Zeta.aaf", "/data/alpha.qck", "/data/Beta.hor"});
    AddToFileList(list, {"/data/alpha.qck", "/data/BETA.hor", "/data/gamma.aaf"});
    const std::vector<std::string> expected = {"/data/alpha.qck", "/data/BETA.hor", "/data/Beta.hor",
                                               "/data/gamma.aaf", "/data/Zeta.aaf"};
    EXPECT_EQ(list, expected);
}

TEST(FileList, ListsEachPathAbsoluteAndAsGiven)
{
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(ListEntryForm("Clients.AAF"), cwd + "/Clients.AAF");
    EXPECT_EQ(ListEntryForm("./sub/../Clients.AAF"), cwd + "/Clients.AAF");
    EXPECT_EQ(ListEntryForm("/Data/Clients.AAF"), "/Data/Clients.AAF");

    std::vector<std::string> list;
    AddToFileList(list, {"Clients.AAF", "./Clients.AAF"});
    EXPECT_EQ(list, std::vector<std::string>{cwd + "/Clients.AAF"});
}
#endif

TEST(FileList, ExtensionIsTheTextFromTheLastDotOfTheName)
{
    struct Case {
        const char *entry;
        const char *extension;
    };
    const Case cases[] = {
        {"/data/clients.aaf", ".aaf"},
        {"/data/my.file.AAF", ".AAF"},
        {"/data/v1.2/clients", ""},
        {"/data/noextension", ""},
        {"/data/.hor", ".hor"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EntryExtension(c.entry), c.extension) << c.entry;
    EXPECT_EQ(EntryFileName("/data/v1.2/my.file.aaf"), "my.file.aaf");
    EXPECT_EQ(EntryFileName("plain.qck"), "plain.qck");
}

}  // namespace
