// Runs started from the Win32 window, into a temporary output folder: the
// controls during a run, the radio choices, the counter and the progress
// bar, Abort and the window closed during a run, the question before an
// earlier run's outputs are replaced, names outside the ANSI code page kept
// in their letters, a save that fails and the system's code page. What a run
// does and says is the session's, tested with it.

#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "encodings.h"
#include "main_window.h"
#include "scratch_folder.h"
#include "window_test_support.h"

namespace {

namespace fs = std::filesystem;

class ConversionWindow : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Inputs());
        fs::create_directories(Outputs());
        fs::create_directories(Documents());
        window = std::make_unique<MainWindow>(ScratchSettingsKey());
        window->SetDialogs(dialogs);
        window->session().SetProgramFolder(Utf8Path(Outputs()));
        window->session().SetDocumentsFolder(Utf8Path(Documents()));
        window->Show(SW_SHOWNOACTIVATE);
        ProcessMessages();
    }
    void TearDown() override
    {
        window.reset();
        ProcessMessages();
    }

    fs::path Inputs() const { return scratch.path() / "inputs"; }
    fs::path Outputs() const { return scratch.path() / "outputs"; }
    fs::path Documents() const { return scratch.path() / "documents"; }
    fs::path Input(const std::u8string &name) const { return Inputs() / name; }

    void AddAaf(const std::u8string &name, int charts)
    {
        WriteAafDatabase(Input(name), charts, "Aaf");
        window->AddFiles({Utf8Path(Input(name))});
    }

    // The run's one closing message: a plain one, or, for a run with
    // findings, one that offers their details, its counts after the headline.
    void ExpectOnlyMessage(MessageKind kind, const std::string &headline)
    {
        ASSERT_EQ(dialogs.messages.size() + dialogs.choice_messages.size(), 1u);
        if (!dialogs.messages.empty()) {
            EXPECT_EQ(dialogs.messages[0].kind, kind);
            EXPECT_EQ(dialogs.messages[0].text, headline);
            return;
        }
        EXPECT_EQ(dialogs.choice_messages[0].kind, kind);
        EXPECT_EQ(FirstLine(Utf8FromWide(dialogs.choice_messages[0].text)), headline);
    }

    // After a run every control but Abort is enabled again and no entry is
    // selected.
    void ExpectIdle()
    {
        EXPECT_FALSE(window->session().running());
        for (HWND control : {window->add_files_button, window->add_folder_button, window->remove_file_button,
                             window->clear_list_button, window->about_button, window->file_list,
                             window->change_folder_button, window->target_items[0], window->mode_items[1],
                             window->convert_button})
            EXPECT_TRUE(IsWindowEnabled(control)) << WindowText(control);
        EXPECT_FALSE(IsWindowEnabled(window->abort_button));
        EXPECT_EQ(SendMessageW(window->file_list, LB_GETCURSEL, 0, 0), LB_ERR);
    }

    // The text of the message that closed the run: the last one shown.
    std::string ClosingText() const
    {
        if (!dialogs.choice_messages.empty())
            return Utf8FromWide(dialogs.choice_messages.back().text);
        return dialogs.messages.empty() ? std::string() : dialogs.messages.back().text;
    }

    ScratchFolder scratch;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ConversionWindow, SeparateFilesWriteOneUnitPerInputWithControlsDimmed)
{
    AddAaf(u8"a.aaf", 2);
    AddAaf(u8"b.aaf", 15);
    WriteQckDatabase(Input(u8"c.qck"), 3, "Qck");
    window->AddFiles({Utf8Path(Input(u8"c.qck"))});
    // While the closing message is up, the run's dimmed controls are still dimmed.
    std::vector<HWND> enabled_at_message;
    dialogs.on_message = [&] {
        for (HWND control : {window->add_files_button, window->remove_file_button, window->clear_list_button, window->about_button, window->file_list,
                             window->target_items[2], window->mode_items[0], window->convert_button, window->abort_button})
            if (IsWindowEnabled(control))
                enabled_at_message.push_back(control);
    };

    Click(window->convert_button);

    ExpectOnlyMessage(MessageKind::Information, "Successful conversion!");
    EXPECT_EQ(enabled_at_message, std::vector<HWND>{window->abort_button});
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"a.aaf", "b.aaf", "c.aaf"}));
    EXPECT_EQ(CountAafRecords(Outputs() / "a.aaf"), 2);
    EXPECT_EQ(CountAafRecords(Outputs() / "b.aaf"), 15);
    EXPECT_EQ(CountAafRecords(Outputs() / "c.aaf"), 3);
    EXPECT_EQ(ClosingText(), "Successful conversion!\nThe converted files are in " + Utf8Path(Outputs()) +
                                 ":\nWrote a.aaf: 2 charts\nWrote b.aaf: 15 charts\nWrote c.aaf: 3 charts");
    // The run's whole count stays on show, and the bar full.
    EXPECT_EQ(WindowText(window->chart_counter), "20");
    EXPECT_EQ(SendMessageW(window->progress_bar, PBM_GETPOS, 0, 0), 1000);
    ExpectIdle();
}

TEST_F(ConversionWindow, AllInOneWritesOneDatabaseOfTheChosenTarget)
{
    AddAaf(u8"a.aaf", 2);
    AddAaf(u8"b.aaf", 15);
    Click(window->target_items[3]);
    Click(window->mode_items[1]);
    ASSERT_EQ(window->CheckedTarget(), 3);
    ASSERT_EQ(window->CheckedMode(), 1);

    Click(window->convert_button);

    ExpectOnlyMessage(MessageKind::Information, "Successful conversion!");
    const std::vector<std::string> outputs = FolderEntries(Outputs());
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].rfind("alldata", 0), 0u);
    EXPECT_EQ(outputs[0].substr(outputs[0].size() - 4), ".csv");
    EXPECT_EQ(WindowText(window->chart_counter), "17");
    ExpectIdle();
}

TEST_F(ConversionWindow, AbortClickedDuringARunWritesNothingInOneDatabase)
{
    AddAaf(u8"a.aaf", 40);
    Click(window->mode_items[1]);
    // Handled at the run's first fixed point, after the first record.
    PostMessageW(window->abort_button, BM_CLICK, 0, 0);

    Click(window->convert_button);

    ExpectOnlyMessage(MessageKind::Warning, "Conversion aborted! Nothing was written.");
    EXPECT_TRUE(FolderEntries(Outputs()).empty());
    EXPECT_EQ(WindowText(window->chart_counter), "0");
    ExpectIdle();
}

// Closing during a run asks; Yes stops it and closes the window after.
TEST_F(ConversionWindow, ClosingDuringARunAsksStopsItAndThenCloses)
{
    AddAaf(u8"a.aaf", 40);
    dialogs.answers = {true};
    PostMessageW(window->handle(), WM_CLOSE, 0, 0);

    Click(window->convert_button);
    ProcessMessages();

    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].rfind("A conversion is under way.", 0), 0u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(window->handle(), nullptr);
    EXPECT_FALSE(window->session().holds_stores());
    EXPECT_TRUE(FolderEntries(Outputs()).empty());
}

// Names outside any ANSI code page are read, and the outputs named after
// them are made in the letters of their inputs.
TEST_F(ConversionWindow, NamesOutsideTheAnsiCodePage)
{
    AddAaf(u8"Łódź klientów.aaf", 2);
    WriteQckDatabase(Input(u8"Ödön – 2023.qck"), 3, "Qck");
    WriteQckDatabase(Input(u8"Клиенты.qck"), 1, "Qck");
    window->AddFiles({Utf8Path(Input(u8"Ödön – 2023.qck")), Utf8Path(Input(u8"Клиенты.qck"))});
    Click(window->target_items[3]);

    Click(window->convert_button);

    ExpectOnlyMessage(MessageKind::Information, "Successful conversion!");
    EXPECT_EQ(FolderEntries(Outputs()),
              (std::vector<std::string>{reinterpret_cast<const char *>(u8"Ödön – 2023.csv"),
                                        reinterpret_cast<const char *>(u8"Łódź klientów.csv"),
                                        reinterpret_cast<const char *>(u8"Клиенты.csv")}));
    EXPECT_EQ(ReadWholeFile(Outputs() / u8"Клиенты.csv").find("Qck1"), 0u);
}

// An older output that is read-only, or held open by another program, is
// reported and kept; the other units are written.
TEST_F(ConversionWindow, OlderOutputThatCannotBeReplacedIsReportedAndKept)
{
    AddAaf(u8"a.aaf", 2);
    AddAaf(u8"b.aaf", 1);
    AddAaf(u8"c.aaf", 1);
    WriteWholeFile(Outputs() / "a.aaf", "an earlier file");
    SetFileAttributesW((Outputs() / "a.aaf").c_str(), FILE_ATTRIBUTE_READONLY);
    WriteWholeFile(Outputs() / "b.aaf", "an open file");
    const HANDLE held = CreateFileW((Outputs() / "b.aaf").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The question about the earlier outputs, answered Replace.
    dialogs.presses = {L"Replace"};

    Click(window->convert_button);
    CloseHandle(held);
    SetFileAttributesW((Outputs() / "a.aaf").c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_EQ(dialogs.choice_messages.size(), 2u);
    EXPECT_EQ(dialogs.choice_messages[1].kind, MessageKind::Warning);
    const std::string text = ClosingText();
    EXPECT_NE(text.find("Could not write " + Utf8Path(Outputs() / "a.aaf") + ": Permission denied"),
              std::string::npos) << text;
    EXPECT_NE(text.find("Could not write " + Utf8Path(Outputs() / "b.aaf") + ": Permission denied"),
              std::string::npos) << text;
    EXPECT_EQ(ReadWholeFile(Outputs() / "a.aaf"), "an earlier file");
    EXPECT_EQ(ReadWholeFile(Outputs() / "b.aaf"), "an open file");
    EXPECT_EQ(CountAafRecords(Outputs() / "c.aaf"), 1);
    EXPECT_EQ(FolderEntries(Outputs()), (std::vector<std::string>{"a.aaf", "b.aaf", "c.aaf"}))
        << "no temporary file may stay behind";
}

// The three answers to the question before an earlier run's output is
// written over, for a file and for a Morinus folder: asked once, naming it.
struct EarlierCase {
    const char *name;
    int target;
    const wchar_t *press;
    std::vector<std::string> expected;
    bool earlier_kept;
};

class EarlierOutputs : public ConversionWindow, public testing::WithParamInterface<EarlierCase> {};

TEST_P(EarlierOutputs, AreReplacedOnlyWhenAsked)
{
    const EarlierCase &earlier = GetParam();
    AddAaf(u8"a.aaf", 2);
    const bool folder = earlier.target == 4;
    const fs::path earlier_file = folder ? Outputs() / "a" / "Earlier.hor" : Outputs() / "a.qck";
    fs::create_directories(earlier_file.parent_path());
    WriteWholeFile(earlier_file, "edited");
    Click(window->target_items[static_cast<size_t>(earlier.target)]);
    dialogs.presses = {earlier.press};

    Click(window->convert_button);

    ASSERT_FALSE(dialogs.choice_messages.empty());
    const TChoiceMessage &question = dialogs.choice_messages[0];
    EXPECT_TRUE(Utf8FromWide(question.text).ends_with(folder ? "\na (a folder)" : "\na.qck"))
        << Utf8FromWide(question.text);
    std::vector<std::wstring> buttons;
    for (const auto &button : question.buttons)
        buttons.push_back(button.second);
    EXPECT_EQ(buttons, (std::vector<std::wstring>{L"Replace", L"Keep both", L"Cancel"}));
    EXPECT_EQ(question.when_closed, IDCANCEL);
    EXPECT_EQ(dialogs.choice_messages.size(), std::wstring(earlier.press) == L"Cancel" ? 1u : 2u);
    EXPECT_EQ(FolderEntries(Outputs()), earlier.expected);
    EXPECT_EQ(fs::exists(earlier_file) && ReadWholeFile(earlier_file) == "edited", earlier.earlier_kept);
    ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlierOutputs,
    testing::Values(EarlierCase{"FileReplaced", 1, L"Replace", {"a.qck"}, false},
                    EarlierCase{"FileKeptBoth", 1, L"Keep both", {"a.qck", "a_2.qck"}, true},
                    EarlierCase{"FileCancelled", 1, L"Cancel", {"a.qck"}, true},
                    EarlierCase{"FolderReplaced", 4, L"Replace", {"a"}, false},
                    EarlierCase{"FolderKeptBoth", 4, L"Keep both", {"a", "a_2"}, true},
                    EarlierCase{"FolderCancelled", 4, L"Cancel", {"a"}, true}),
    [](const testing::TestParamInfo<EarlierCase> &parameter) { return parameter.param.name; });

// The texts are taken in the system's ANSI code page: the byte 0xF5 reaches
// Morinus as that page's letter (õ in 1252, ő as "\u0151" in 1250).
TEST_F(ConversionWindow, MorinusLettersFollowTheSystemsAnsiCodePage)
{
    WriteWholeFile(Input(u8"letters.aaf"), "#A93:Gy\xF5r,Anna,F,15.03.1980g,12:30,Praha,CZ\r\n"
                                           "#B93:*,50N05,14E25,1he00,0\r\n\r\n");
    window->AddFiles({Utf8Path(Input(u8"letters.aaf"))});
    Click(window->target_items[4]);
    Click(window->convert_button);

    const UpperHalf *system_page = CodePageUpperHalf(static_cast<int>(GetACP()));
    const char32_t letter = CharacterOf(system_page ? *system_page : *CodePageUpperHalf(1250), 0xF5);
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(letter));
    const std::string name = letter < 0x100 ? "VAnna Gy\xF5r\n" : "VAnna Gy" + std::string(escaped) + "r\n";
    const std::vector<std::string> charts = FolderEntries(Outputs() / "letters");
    ASSERT_EQ(charts.size(), 1u);
    const std::string chart = ReadWholeFile(Outputs() / "letters" / charts[0]);
    EXPECT_EQ(chart.rfind(name, 0), 0u) << testing::PrintToString(chart.substr(0, 30)) << ", code page " << GetACP();
}

}  // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    OleInitialize(nullptr);
    const int status = RUN_ALL_TESTS();
    OleUninitialize();
    return status;
}
