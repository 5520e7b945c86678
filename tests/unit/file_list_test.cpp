/*
 * Checks how input paths become the entries of a file list: made absolute, merged without repeats,
 * sorted, and split into file name and extension. The first two tests expect POSIX paths, where
 * names differing only in case are different files, so they are not built on Windows. The last one
 * passes the path style explicitly instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine.h"

namespace {

#ifndef _WIN32
TEST(FileList, SortsWithoutRegardToCaseAndKeepsEachPathOnce)
{
    std::vector<std::string> list;
    AddToFileList(list, {"/data/Zeta.aaf", "/data/alpha.qck", "/data/Beta.hor"});
    AddToFileList(list, {"/data/alpha.qck", "/data/BETA.hor", "/data/gamma.aaf"});
    // BETA.hor and Beta.hor tie when case is ignored, yet both stay; the capital E sorts before e,
    // although BETA.hor was added later.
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
    // Both spellings become the same absolute path, so repeats must be judged on that form, not on
    // the text given.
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
    // The dot in the folder v1.2 must not count, and a name that is only ".hor" is all extension,
    // unlike in std::filesystem, which would give none.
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

// The rules of both systems hold wherever the tests run.
TEST(FileList, PathRulesOfEachSystem)
{
    using files::PathStyle;
    struct Case {
        PathStyle style;
        const char *entry, *file_name, *extension, *folded;
    };
    // Backslash and colon are ordinary name characters under Posix but end the folder or drive
    // part under Windows, where folding lowers letters and leaves either slash as it is.
    const Case cases[] = {
        {PathStyle::Posix, "/Data/My.File.AAF", "My.File.AAF", ".AAF", "/Data/My.File.AAF"},
        {PathStyle::Posix, "/data/back\\slash.hor", "back\\slash.hor", ".hor", "/data/back\\slash.hor"},
        {PathStyle::Posix, "/data/c:clients.qck", "c:clients.qck", ".qck", "/data/c:clients.qck"},
        {PathStyle::Windows, "C:\\Data\\My.File.AAF", "My.File.AAF", ".AAF", "c:\\data\\my.file.aaf"},
        {PathStyle::Windows, "D:/v1.2\\Clients", "Clients", "", "d:/v1.2\\clients"},
        {PathStyle::Windows, "C:Clients.QCK", "Clients.QCK", ".QCK", "c:clients.qck"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EntryFileName(c.entry, c.style), c.file_name) << c.entry;
        EXPECT_EQ(EntryExtension(c.entry, c.style), c.extension) << c.entry;
        EXPECT_EQ(FoldedAsTheSystemCompares(c.entry, c.style), c.folded) << c.entry;
    }
}

}  // namespace
