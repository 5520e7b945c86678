// The Win32 main window at rest: its controls as laid out, at the first size
// and resized, the buttons, keys and drops that reach the session, the open
// and folder dialogs, the output folder and the options as the registry
// remembers them, the About box, the Options dialog, the closing message of
// a run with findings and the findings dialog sorted and filtered, the
// resources, the layout at 150 % and kelmora.exe started with paths. The
// list's rules are the session's, tested with it; the cases here are those
// of Windows paths.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <olectl.h>

#include <functional>
#include <string>
#include <vector>

#include "aaf.h"
#include "about_box.h"
#include "engine.h"
#include "findings_dialog.h"
#include "findings_examples.h"
#include "window_session.h"
#include "main_window.h"
#include "options_dialog.h"
#include "qck.h"
#include "resource_ids.h"
#include "scratch_folder.h"
#include "encodings.h"
#include "window_test_support.h"

namespace {

// Since C++20 a u8 literal is made of char8_t and does not convert to std::string. The cast reads
// the same UTF-8 bytes as char, so nothing is converted and the result compares directly with the
// list's entries.
std::string Utf8(const char8_t *text)
{
    return reinterpret_cast<const char *>(text);
}

// The fixture for the window at rest. Each test gets a window of its own, already shown, whose
// dialogs are answered by a script, so no test waits for a person. Tests read the controls through
// the window's own handles and compare them with its session.
class Win32Window : public testing::Test {
protected:
    // The scripted dialogs go in before the window is shown, so nothing it asks can open a real
    // dialog. SW_SHOWNOACTIVATE shows it without taking the activation, and the messages queued by
    // showing it are handled before a test looks at any control.
    void SetUp() override
    {
        window.SetDialogs(dialogs);
        window.Show(SW_SHOWNOACTIVATE);
        ProcessMessages();
    }

    // With nothing selected this returns LB_ERR, which is -1, so it can be compared with an index
    // without a separate check.
    int Selected() const { return static_cast<int>(SendMessageW(window.file_list, LB_GETCURSEL, 0, 0)); }
    // LB_SETCURSEL moves the selection without sending the parent a selection notice, so this sets
    // up a state; it does not act as a user's click would.
    void Select(int index) { SendMessageW(window.file_list, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

    // The texts the list shows, which must be its entries.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        const int count = static_cast<int>(SendMessageW(window.file_list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence one more
            // character. LB_GETTEXT returns the length without it, and the resize cuts it off
            // again: "c:\x" takes a buffer of 5 and ends as 4.
            std::wstring text(static_cast<size_t>(SendMessageW(window.file_list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
            text.resize(static_cast<size_t>(SendMessageW(window.file_list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
            shown.push_back(Utf8FromWide(text));
        }
        return shown;
    }

    // Every look at the entries also checks that the list box and the session agree, so a test
    // that reads them need not compare the two itself. It uses EXPECT because a function that
    // returns a value cannot use ASSERT.
    std::vector<std::string> Entries() const
    {
        EXPECT_EQ(Shown(), window.session().entries());
        return window.session().entries();
    }

    // Declared before the window and therefore destroyed after it: the window was handed these
    // dialogs and may not outlive them.
    ScriptedDialogs dialogs;
    ::MainWindow window{ScratchSettingsKey()};
};

// One control's expected caption and places. The control is named by a pointer to member, so one
// constant table serves the window of every test.
struct ControlCase {
    HWND MainWindow::*control;
    const char *text;
    // In both rectangles right and bottom hold a width and a height, not edges. The numbers are
    // for 96 dpi; ExpectPlace scales them to the window's own.
    RECT place;     // left, top, width, height
    RECT resized;   // in a client area of 1000 x 600
};

// The resized places follow from a client area grown from 700 x 437 to 1000 x 600, by 300 and 163.
// The list takes both, 690 + 300 = 990 and 252 + 163 = 415; the Convert button moves by both, from
// 424, 357 to 724, 520; the target group only moves down, from 320 to 483. The output folder's
// field is checked apart, because its text is a path known only at run time and the table's texts
// are compared as captions.
const ControlCase kControls[] = {
    {&MainWindow::add_files_button, "Add files...", {8, 4, 96, 25}, {8, 4, 96, 25}},
    {&MainWindow::add_folder_button, "Add folder...", {108, 4, 96, 25}, {108, 4, 96, 25}},
    {&MainWindow::remove_file_button, "Remove file from list", {216, 4, 141, 25}, {216, 4, 141, 25}},
    {&MainWindow::clear_list_button, "Clear the list", {363, 4, 104, 25}, {363, 4, 104, 25}},
    {&MainWindow::options_button, "Options...", {521, 4, 81, 25}, {821, 4, 81, 25}},
    {&MainWindow::about_button, "About...", {611, 4, 81, 25}, {911, 4, 81, 25}},
    {&MainWindow::file_list, "", {5, 33, 690, 252}, {5, 33, 990, 415}},
    {&MainWindow::output_folder_label, "Output folder:", {8, 294, 74, 15}, {8, 457, 74, 15}},
    {&MainWindow::change_folder_button, "Change...", {611, 289, 81, 24}, {911, 452, 81, 24}},
    {&MainWindow::target_group, "Target database", {8, 320, 208, 109}, {8, 483, 208, 109}},
    {&MainWindow::mode_group, "", {233, 321, 175, 58}, {233, 484, 175, 58}},
    {&MainWindow::chart_counter_label, "Charts converted:", {424, 329, 100, 15}, {724, 492, 100, 15}},
    {&MainWindow::chart_counter, "0", {524, 329, 60, 15}, {824, 492, 60, 15}},
    {&MainWindow::progress_bar, "", {590, 328, 102, 17}, {890, 491, 102, 17}},
    {&MainWindow::convert_button, ">> Convert! >>", {424, 357, 150, 33}, {724, 520, 150, 33}},
    {&MainWindow::talmiron_note, "The Talmiron chart files will be converted into one database!", {237, 394, 167, 30},
     {237, 557, 167, 30}},
    {&MainWindow::abort_button, "Abort", {598, 361, 94, 25}, {898, 524, 94, 25}},
};

// Compares a control's place with one given for 96 dpi. Each of the four numbers is scaled by
// itself, so the window has to round its places and sizes separately too. The text only labels a
// failure.
void ExpectPlace(const MainWindow &window, const char *text, HWND control, const RECT &expected)
{
    const RECT place = PlaceInClient(control);
    EXPECT_EQ(place.left, window.Scaled(expected.left)) << text;
    EXPECT_EQ(place.top, window.Scaled(expected.top)) << text;
    EXPECT_EQ(place.right, window.Scaled(expected.right)) << text;
    EXPECT_EQ(place.bottom, window.Scaled(expected.bottom)) << text;
}

// The client area, every control's place and font, and that every text fits.
void ExpectLayout(const MainWindow &window)
{
    // A client rectangle starts at 0, 0, so its right and bottom are the size itself. All numbers
    // here pass through Scaled, which lets the same function check the window at 96 dpi and at 150
    // %.
    RECT client = {};
    GetClientRect(window.handle(), &client);
    EXPECT_EQ(client.right, window.Scaled(700));
    EXPECT_EQ(client.bottom, window.Scaled(437));
    for (const ControlCase &control : kControls)
        ExpectPlace(window, control.text, window.*control.control, control.place);
    ExpectPlace(window, "output folder", window.output_folder_field, {84, 290, 521, 22});
    const LOGFONTW font = FontOf(window.add_files_button);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial");
    // A negative lfHeight asks for the height of the characters without the leading above them, a
    // positive one for the whole cell. At 150 % the 12 becomes 18, so -18 is expected.
    EXPECT_EQ(font.lfHeight, -window.Scaled(12));
    EXPECT_TRUE(FontOf(window.about_button).lfItalic);
    EXPECT_TRUE(FontOf(window.talmiron_note).lfItalic);
    EXPECT_EQ(FontOf(window.chart_counter).lfWeight, FW_BOLD);
    EXPECT_EQ(FontOf(window.convert_button).lfWeight, FW_BOLD);
    EXPECT_EQ(FontOf(window.convert_button).lfHeight, -window.Scaled(13));
    EXPECT_EQ(SendMessageW(window.file_list, LB_GETITEMHEIGHT, 0, 0), window.Scaled(15));

    // The controls whose captions could be cut off when a font or a scale changes. The output
    // folder's field is not among them, since its path has no fixed length. A new control with a
    // caption belongs in this list as well as in the table of places.
    std::vector<HWND> texts = {window.add_files_button,    window.add_folder_button, window.remove_file_button,
                               window.clear_list_button,   window.options_button,    window.about_button,
                               window.output_folder_label, window.change_folder_button, window.chart_counter_label,
                               window.convert_button,      window.abort_button,      window.talmiron_note};
    texts.insert(texts.end(), window.target_items.begin(), window.target_items.end());
    texts.insert(texts.end(), window.mode_items.begin(), window.mode_items.end());
    for (HWND control : texts)
        EXPECT_TRUE(TextFits(control)) << WindowText(control);
}

TEST_F(Win32Window, StartsWithTheFormAsDescribed)
{
    EXPECT_EQ(WindowText(window.handle()), "Kelmora 1.4");
    // The window's styles are bits of one value, so each is tested by itself and other styles may
    // be set beside them.
    const LONG_PTR style = GetWindowLongPtrW(window.handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_THICKFRAME) << "the window can be resized";
    EXPECT_NE(GetClassLongPtrW(window.handle(), GCLP_HICON), 0) << "the program icon";
    // The tests that state plain pixels, such as the resized client area of 1000 x 600, hold at 96
    // dpi only. This expectation tells a wrong scale from a wrong layout.
    EXPECT_EQ(window.dpi(), 96u);
    for (const ControlCase &control : kControls)
        EXPECT_EQ(WindowText(window.*control.control), control.text);
    ExpectLayout(window);

    EXPECT_TRUE(window.session().holds_stores());
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(window.CheckedTarget(), 0);
    EXPECT_EQ(window.CheckedMode(), 0);
    // The order matters as much as the words: CheckedTarget answers with the position in this row,
    // so AAF is 0 and HOR is 4.
    const char *const targets[] = {"AAF (MegaStar, AstroSys)", "QCK (Solar Fire, Janus, Kepler)", "NUM (Numerology)",
                                   "CSV (Excel)", "HOR (Morinus, Valens)"};
    for (size_t i = 0; i < window.target_items.size(); ++i)
        EXPECT_EQ(WindowText(window.target_items[i]), targets[i]);
    EXPECT_EQ(WindowText(window.mode_items[0]), "Convert to separate files");
    EXPECT_EQ(WindowText(window.mode_items[1]), "All into one database");
    // The kind of a static control is a number in the low bits of its style, not a flag. It has to
    // be masked out and compared as a whole, as a plain bit test would also accept other kinds.
    EXPECT_EQ(GetWindowLongPtrW(window.chart_counter, GWL_STYLE) & SS_TYPEMASK, SS_RIGHT);
    // With FALSE, PBM_GETRANGE returns the upper limit, and with no structure passed it fills in
    // nothing. The bar counts in thousandths of the run, so 1000 is full.
    EXPECT_EQ(SendMessageW(window.progress_bar, PBM_GETRANGE, FALSE, 0), 1000);
    EXPECT_EQ(SendMessageW(window.progress_bar, PBM_GETPOS, 0, 0), 0);
    // IsWindowVisible is also false for a child of a hidden window. SetUp has shown the main
    // window, so here the answer is about the note itself.
    EXPECT_FALSE(IsWindowVisible(window.talmiron_note)) << "no Talmiron files listed";
    EXPECT_EQ(WindowText(window.output_folder_field), window.session().OutputFolder());
    EXPECT_TRUE(GetWindowLongPtrW(window.output_folder_field, GWL_STYLE) & ES_READONLY);
    // At rest only Abort is dimmed.
    EXPECT_FALSE(IsWindowEnabled(window.abort_button));
    for (HWND control : {window.add_files_button, window.add_folder_button, window.change_folder_button,
                         window.convert_button, window.file_list, window.target_items[0]})
        EXPECT_TRUE(IsWindowEnabled(control)) << WindowText(control);
}

// Resized, the list takes what the window grows by; the rows under it keep
// to the bottom, the run's controls and Options and About to the right, in
// their order. It grows no smaller than its first size.
TEST_F(Win32Window, ResizedItKeepsItsControlsInOrder)
{
    // SetWindowPos takes the outer size, while the test wants a client area of 1000 x 600. The
    // adjustment adds the borders and the caption for the window's styles and dpi; left and top
    // turn negative, which is why the size is taken as a difference.
    RECT frame = {0, 0, 1000, 600};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window.handle(), GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(window.handle(), GWL_EXSTYLE)), window.dpi());
    // The flags make the call ignore the position 0, 0 and the null window to insert after, so
    // only the size changes.
    SetWindowPos(window.handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ProcessMessages();
    RECT client = {};
    GetClientRect(window.handle(), &client);
    // The places below mean something only at exactly this size, so the test stops here when the
    // client area came out different.
    ASSERT_EQ(client.right, 1000);
    ASSERT_EQ(client.bottom, 600);
    for (const ControlCase &control : kControls)
        ExpectPlace(window, control.text, window.*control.control, control.resized);
    // The field grows with the width and moves with the height: 521 + 300 = 821 and 290 + 163 =
    // 453.
    ExpectPlace(window, "output folder", window.output_folder_field, {84, 453, 821, 22});

    // The message is sent by hand to read the limits the window gives the system before a resize,
    // without dragging its border.
    MINMAXINFO limits = {};
    SendMessageW(window.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT outer = {};
    GetWindowRect(window.handle(), &outer);
    // The limit is an outer size, so the frame is added: outer width less the client's 1000 is the
    // frame, and the first client width of 700 goes on top. With a frame of 16 in all, 1016 - 1000
    // + 700 gives 716.
    EXPECT_EQ(limits.ptMinTrackSize.x, outer.right - outer.left - 1000 + 700);
    EXPECT_EQ(limits.ptMinTrackSize.y, outer.bottom - outer.top - 600 + 437);
}

// GetNextDlgTabItem walks the controls as the Tab key would, passing over those that are disabled,
// hidden or without a tab stop. Each set of radio buttons counts as one stop, its first item. The
// list ends with the control it began with, so the step from Convert back to the start is checked
// too.
TEST_F(Win32Window, TabbingFollowsTheRowsOfControls)
{
    // Abort, dimmed at rest, is passed over.
    const std::vector<HWND> order = {window.add_files_button,    window.add_folder_button,   window.remove_file_button,
                                     window.clear_list_button,   window.options_button,      window.about_button,
                                     window.file_list,           window.output_folder_field, window.change_folder_button,
                                     window.target_items[0],     window.mode_items[0],       window.convert_button,
                                     window.add_files_button};
    for (size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(GetNextDlgTabItem(window.handle(), order[i], FALSE), order[i + 1]) << WindowText(order[i]);
}

TEST_F(Win32Window, ControlsCarryTheirHints)
{
    // The count of tools below must equal the length of this list, so a hint added to the window
    // has to be added here as well.
    const std::vector<std::pair<HWND, std::wstring>> hints = {
        {window.add_files_button, L"Select files to convert"},
        {window.add_folder_button, L"Select a folder of chart files to convert"},
        {window.remove_file_button, L"remove the selected file from the list"},
        {window.output_folder_field, L"The folder the converted files are written into"},
        {window.change_folder_button, L"Choose the folder the converted files are written into"},
        {window.progress_bar, L"How much of the listed files has been read"},
        {window.convert_button, L"The converted files are created in the output folder"},
    };
    EXPECT_EQ(SendMessageW(window.hints, TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(hints.size()));
    for (const auto &[control, hint] : hints) {
        // The buffer starts empty for each control, so a control without a hint fails the
        // comparison instead of passing on the text of the one before.
        wchar_t text[128] = {};
        TTTOOLINFOW tool = {};
        // The tooltip finds a tool by the pair of hwnd and uId: the main window, and the control's
        // handle used as the id. cbSize tells it which form of the structure it was given and has
        // to be set first.
        tool.cbSize = sizeof(tool);
        tool.hwnd = window.handle();
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text;
        // The first parameter is the size of the buffer in characters, 128, not in bytes.
        SendMessageW(window.hints, TTM_GETTEXTW, sizeof(text) / sizeof(text[0]), reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring(text), hint);
    }
}

// No files are scripted here, so the dialog counts as cancelled. What the window asked of it is
// kept in the scripted dialogs and read afterwards.
TEST_F(Win32Window, OpenDialogOffersTheFiveFiltersAndSeveralFiles)
{
    Click(window.add_files_button);
    ASSERT_EQ(dialogs.dialogs_opened, 1);
    const TOpenDialog &dialog = dialogs.open_dialog;
    EXPECT_EQ(dialog.title, L"Add files");
    EXPECT_EQ(dialog.default_extension, L"AAF");
    // Filters are counted from 1 in the open dialog, so this is the first in the list, the one
    // with all three endings.
    EXPECT_EQ(dialog.filter_index, 1);
    const std::vector<std::pair<std::wstring, std::wstring>> filters = {
        {L"Astro databases (aaf, qck, hor)", L"*.aaf;*.qck;*.hor"},
        {L"AAF files (AAF)", L"*.aaf"},
        {L"QCK files (Solar Fire, QCK)", L"*.qck"},
        {L"Talmiron and Morinus chart files (HOR)", L"*.hor"},
        {L"All files (*.*)", L"*.*"},
    };
    EXPECT_EQ(dialog.filters, filters);
    // OFN_EXPLORER goes together with OFN_ALLOWMULTISELECT: without it, several names come back in
    // the old style of dialog, separated by spaces and not by nulls, and would have to be split
    // differently.
    for (const DWORD option : {OFN_ALLOWMULTISELECT, OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST, OFN_HIDEREADONLY,
                               OFN_ENABLESIZING, OFN_EXPLORER})
        EXPECT_TRUE(dialog.options & option) << option;
    // Cancelled: nothing changes.
    EXPECT_TRUE(Entries().empty());
}

// A case of adding: the paths already listed, those chosen in the dialog, and the whole list
// expected afterwards, in its order.
struct AddCase {
    const char *name;
    std::vector<std::string> listed;
    std::vector<std::string> chosen;
    std::vector<std::string> expected;
};

class AddingFiles : public Win32Window, public testing::WithParamInterface<AddCase> {};

// The earlier entries go in through AddFiles, the chosen ones through the button and its dialog,
// so the cases cover how the two meet in one list. With nothing listed before, the list starts
// empty.
TEST_P(AddingFiles, ListsSortedAndOnceInTheirOwnLetters)
{
    const AddCase &add = GetParam();
    if (!add.listed.empty())
        window.AddFiles(add.listed);
    dialogs.file_choices = {add.chosen};
    Click(window.add_files_button);
    EXPECT_EQ(Entries(), add.expected);
}

// Paths that differ only in letter case are one entry, accented letters included, and the spelling
// listed first stays. The last case shows the order: by plain bytes "C:\e.qck" and "C:\z.aaf"
// would come first, but letter case is ignored and they stand between the others. The names become
// part of the test's name, so they must be unique and hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddingFiles,
    testing::Values(
        AddCase{"LetterCaseKept", {}, {"C:\\Data\\Clients.AAF"}, {"C:\\Data\\Clients.AAF"}},
        AddCase{"AccentedCapitalsKept", {}, {Utf8(u8"C:\\Data\\ŁÓDŹ KLIENTÓW.aaf")}, {Utf8(u8"C:\\Data\\ŁÓDŹ KLIENTÓW.aaf")}},
        AddCase{"AlreadyListed", {"c:\\data\\clients.aaf"}, {"C:\\DATA\\CLIENTS.AAF"}, {"c:\\data\\clients.aaf"}},
        AddCase{"AlreadyListedInOtherAccentedLetters",
                {Utf8(u8"c:\\data\\łódź klientów.aaf")},
                {Utf8(u8"C:\\DATA\\ŁÓDŹ KLIENTÓW.AAF")},
                {Utf8(u8"c:\\data\\łódź klientów.aaf")}},
        AddCase{"FiveAtTheirPlaces",
                {"c:\\m.aaf"},
                {"C:\\e.qck", "c:\\a.hor", "C:\\z.aaf", "c:\\B.aaf", "c:\\n.qck"},
                {"c:\\a.hor", "c:\\B.aaf", "C:\\e.qck", "c:\\m.aaf", "c:\\n.qck", "C:\\z.aaf"}}),
    [](const testing::TestParamInfo<AddCase> &parameter) { return parameter.param.name; });

// The Remove button, the Delete key and Shift+Delete remove the selected
// entry; the Clear button, answered Yes, empties the list.
TEST_F(Win32Window, ButtonsAndKeysRemoveTheSelectedEntry)
{
    // The three ways share one loop, which holds them all to the same result. The last argument of
    // PressKey adds Shift.
    const std::vector<std::function<void()>> ways = {
        [&] { Click(window.remove_file_button); },
        [&] { PressKey(window.file_list, VK_DELETE); },
        [&] { PressKey(window.file_list, VK_DELETE, true); },
    };
    for (size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        // Each round starts from an empty list, because the one before ended by clearing it.
        window.AddFiles({"c:\\x", "c:\\y", "c:\\z"});
        // Index 1 is "c:\y", the middle entry, so an entry stands on each side of the one removed.
        Select(1);
        ways[way]();
        EXPECT_EQ(Entries(), (std::vector<std::string>{"c:\\x", "c:\\z"}));
        // The selection stays at the same place, which "c:\z" has moved into, so pressing the key
        // again would remove the next entry.
        EXPECT_EQ(Selected(), 1);
        // The answer is set again in each round for the one question of the Clear button.
        dialogs.answers = {true};
        Click(window.clear_list_button);
        EXPECT_TRUE(Entries().empty());
    }
    // The questions of all three rounds are collected, and there is one per round. Removing a
    // single entry therefore asked nothing.
    EXPECT_EQ(dialogs.questions, std::vector<std::string>(ways.size(), "Clear the list?"));
}

// Abort is dimmed at rest: a click on it changes nothing.
TEST_F(Win32Window, AbortWhileIdleChangesNothing)
{
    EXPECT_FALSE(IsWindowEnabled(window.abort_button));
    Click(window.abort_button);
    EXPECT_FALSE(window.session().abort_requested());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(WindowText(window.chart_counter), "0");
}

// "Change..." shows the folder chosen, which the next window starts with;
// "Add folder..." lists the folder chosen. The note shows only while a
// Talmiron chart file is listed.
TEST_F(Win32Window, FolderDialogsChooseTheOutputFolderAndAddFolders)
{
    ScratchFolder scratch;
    const std::string program_folder = window.session().OutputFolder();
    // The choices are used up in order, one for each opening: the empty text stands for a
    // cancelled dialog, the second is the scratch folder.
    dialogs.folder_choices = {"", Utf8Path(scratch.path())};
    Click(window.change_folder_button);
    EXPECT_EQ(WindowText(window.output_folder_field), program_folder) << "cancelled";
    Click(window.change_folder_button);
    EXPECT_EQ(WindowText(window.output_folder_field), Utf8Path(scratch.path()));
    ASSERT_EQ(dialogs.folder_dialogs.size(), 2u);
    EXPECT_EQ(dialogs.folder_dialogs[1].title, L"Output folder");
    // The second dialog opens at the folder still in force, which is the program's own because the
    // first dialog was cancelled.
    EXPECT_EQ(dialogs.folder_dialogs[1].initial_folder, WideFromUtf8(program_folder));

    ::MainWindow next(ScratchSettingsKey(false));
    // The argument false lets this window find what the first one stored. The first window is
    // still open at this point, so the folder must be stored when it is chosen, not when the
    // window closes.
    EXPECT_EQ(WindowText(next.output_folder_field), Utf8Path(scratch.path()));

    dialogs.folder_choices = {Utf8Path(scratch.path())};
    Click(window.add_folder_button);
    EXPECT_EQ(dialogs.folder_dialogs.back().title, L"Add a folder of chart files");
    // ListEntryForm gives a path the form the list holds, so the expectation does not depend on
    // how the scratch folder's path is spelled.
    EXPECT_EQ(Entries(), std::vector<std::string>{ListEntryForm(Utf8Path(scratch.path()))});

    // Both sample files end in .hor, so the ending cannot decide whether the note shows. The
    // Morinus one comes first, while the note is still hidden, to show that it leaves it so.
    window.AddFiles({KELMORA_TEST_DATA "/export_sample_anna.hor"});
    EXPECT_FALSE(IsWindowVisible(window.talmiron_note)) << "a Morinus chart file";
    window.AddFiles({KELMORA_TEST_DATA "/run_talmiron_a.hor"});
    EXPECT_TRUE(IsWindowVisible(window.talmiron_note));
}

// A dropped folder is listed too: it stands for the chart files inside it.
TEST_F(Win32Window, DroppedFilesAndFoldersAreAddedLikeChosenOnes)
{
    ScratchFolder scratch;
    const std::filesystem::path file = scratch.path() / u8"Ödön – 2023.qck";
    WriteWholeFile(file, "x");
    // A folder whose name ends like a chart file, so it cannot be told from a file by its name.
    std::filesystem::create_directories(scratch.path() / "folder.aaf");
    window.AddFiles({"c:\\listed.aaf"});

    DropFiles(window.handle(), {Utf8Path(file), Utf8Path(scratch.path() / "folder.aaf")});

    // The next line reads the third entry, so a shorter list has to stop the test here.
    ASSERT_EQ(Entries(), (std::vector<std::string>{"c:\\listed.aaf", ListEntryForm(Utf8Path(scratch.path() / "folder.aaf")),
                                                   ListEntryForm(Utf8Path(file))}));
    // The comparison above passes both sides through the same path form. Looking for the literal
    // name shows that its letters, among them the dash, came through unchanged.
    EXPECT_NE(Entries()[2].find(Utf8(u8"Ödön – 2023.qck")), std::string::npos) << Entries()[2];
}

// Closes the About box from a timer should it still be open: a test that
// waits for it must end either way.
bool about_left_open = false;

// The system calls this from the message loop of the box, so it can run while the test's thread is
// held there. The flag is set whether or not a box is found, and turns a box that did not close by
// itself into a failed test instead of one that hangs.
void CALLBACK CloseAboutBox(HWND, UINT, UINT_PTR, DWORD)
{
    about_left_open = true;
    for (HWND box = FindWindowW(L"KelmoraAboutBox", nullptr); box; box = FindWindowW(L"KelmoraAboutBox", nullptr)) {
        SendMessageW(box, WM_CLOSE, 0, 0);
        break;
    }
}

TEST_F(Win32Window, AboutBoxShowsItsPictureAndClosesWithEnter)
{
    // The test makes the box itself and hands it to the window, so that its controls can be read
    // before it is shown.
    AboutBox about;
    window.SetAboutBox(&about);
    EXPECT_EQ(WindowText(about.handle()), "About");
    RECT client = {};
    GetClientRect(about.handle(), &client);
    EXPECT_EQ(client.right, 372);
    EXPECT_EQ(client.bottom, 232);
    // The picture is used through this pointer below, so the test cannot go on without it.
    ASSERT_NE(about.picture(), nullptr) << "the picture compiled into the program";
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    about.picture()->get_Width(&width);
    about.picture()->get_Height(&height);
    // The picture gives its size in hundredths of a millimetre, 2540 to the inch. At 96 dots per
    // inch a width of 2910 gives 2910 * 96 / 2540 = 109.98, which MulDiv rounds to 110.
    EXPECT_EQ(MulDiv(width, 96, 2540), 110);
    EXPECT_EQ(MulDiv(height, 96, 2540), 130);
    const RECT picture = PlaceInClient(about.picture_box);
    EXPECT_EQ(picture.left, 8);
    EXPECT_EQ(picture.right, 110);
    EXPECT_EQ(picture.bottom, 130);
    const RECT ok = PlaceInClient(about.ok_button);
    EXPECT_EQ(ok.left, 204);
    EXPECT_EQ(ok.top, 117);
    EXPECT_EQ(ok.right, 65);
    EXPECT_EQ(ok.bottom, 21);
    EXPECT_EQ(WindowText(about.product_name), "Kelmora 1.4");
    EXPECT_EQ(WindowText(about.zone_data), "Time-zone data 2026f");
    EXPECT_EQ(WindowText(about.zone_map), "\u00a9 OpenStreetMap contributors");
    EXPECT_EQ(WindowText(about.hor_output), ".HOR (Morinus, Valens)");
    for (HWND label : {about.product_name, about.licence, about.zone_data, about.zone_map, about.talmiron_input,
                       about.aaf_output, about.qck_output, about.num_output, about.csv_output, about.hor_output,
                       about.aaf_input, about.qck_input})
        EXPECT_TRUE(TextFits(label)) << WindowText(label);

    // Enter in the box presses OK, its default button.
    about_left_open = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 5000, CloseAboutBox);
    // The key is posted before the box opens, because the click returns only once the box is
    // closed. It waits in the queue until the box's own loop takes it.
    PostMessageW(about.ok_button, WM_KEYDOWN, VK_RETURN, 1);
    Click(window.about_button);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(about_left_open);
    EXPECT_FALSE(about.showing());
    // A modal box disables its owner while it is up, so an owner left disabled could no longer be
    // used.
    EXPECT_TRUE(IsWindowEnabled(window.handle()));
}

// The combo box works like the list box: the length comes without the terminating null, so the
// buffer is one longer and is cut afterwards. The item must exist, since CB_ERR is returned for
// any other and is no length.
std::string ListText(HWND combo, int item)
{
    std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, item, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()))));
    return Utf8FromWide(text);
}

std::string Checked(HWND check)
{
    return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked" : "unchecked";
}

// The dialog shows the session's options, the code page the system's, and
// hands back the choices on OK only.
TEST_F(Win32Window, OptionsDialogShowsAndReturnsTheChoices)
{
    // Read before the dialog changes the option, since it is compared with the page shown at
    // first.
    const int system_page = window.session().code_page();
    std::vector<std::string> items;
    std::vector<std::string> shown;
    // This runs with the dialog in place of a person. What it returns stands for the button: true
    // for OK, false for Cancel.
    dialogs.on_options = [&](OptionsDialog &dialog) {
        for (int i = 0; i < SendMessageW(dialog.code_page_choice, CB_GETCOUNT, 0, 0); ++i)
            items.push_back(ListText(dialog.code_page_choice, i));
        const int chosen = static_cast<int>(SendMessageW(dialog.code_page_choice, CB_GETCURSEL, 0, 0));
        // The state is taken before any click below, so it shows what the dialog was given. Of the
        // page's entry only the first four characters are kept, its number: "1250 Central
        // European" gives "1250".
        shown = {WindowText(dialog.handle()),        WindowText(dialog.code_page_label),
                 ListText(dialog.code_page_choice, chosen).substr(0, 4),
                 WindowText(dialog.skip_duplicates_check), Checked(dialog.skip_duplicates_check),
                 WindowText(dialog.report_check),    Checked(dialog.report_check),
                 WindowText(dialog.check_zones_check), Checked(dialog.check_zones_check),
                 WindowText(dialog.fix_zones_check), Checked(dialog.fix_zones_check),
                 WindowText(dialog.ok_button),       WindowText(dialog.cancel_button)};
        RECT client = {};
        GetClientRect(dialog.handle(), &client);
        EXPECT_EQ(client.right, 320);
        EXPECT_EQ(client.bottom, 186);
        const RECT ok = PlaceInClient(dialog.ok_button);
        EXPECT_EQ(ok.left, 152);
        EXPECT_EQ(ok.top, 150);
        for (HWND control : {dialog.code_page_label, dialog.skip_duplicates_check, dialog.report_check,
                             dialog.check_zones_check, dialog.fix_zones_check, dialog.ok_button,
                             dialog.cancel_button})
            EXPECT_TRUE(TextFits(control)) << WindowText(control);
        // Item 1 is 1251. CB_SETCURSEL sends no selection notice, so the result can hold 1251 only
        // if the choice is read from the combo box itself.
        SendMessageW(dialog.code_page_choice, CB_SETCURSEL, 1, 0);
        Click(dialog.report_check);
        // Writing flagged charts with the zone of their place checks zones;
        // unticking the check unticks it, ticking it again leaves it alone.
        Click(dialog.fix_zones_check);
        // Both boxes started unticked and only the lower one was clicked, so "checked" here was
        // set by the dialog.
        shown.push_back(Checked(dialog.check_zones_check));
        Click(dialog.check_zones_check);
        shown.push_back(Checked(dialog.fix_zones_check));
        // These two clicks leave both boxes ticked. Had ticking the check also ticked the box
        // below it, the click after it would have unticked that one, and fix_zones would come out
        // false at the end.
        Click(dialog.check_zones_check);
        Click(dialog.fix_zones_check);
        return true;
    };
    Click(window.options_button);

    EXPECT_EQ(items, (std::vector<std::string>{"1250 Central European", "1251 Cyrillic", "1252 Western European",
                                               "1253 Greek", "1254 Turkish", "1257 Baltic"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Options", "Code page of the texts:", std::to_string(system_page),
                                               "Leave out duplicate charts", "unchecked",
                                               "Save a report beside the outputs", "unchecked",
                                               "Check zones against the time-zone database", "unchecked",
                                               "Write flagged charts with the zone of their place", "unchecked", "OK",
                                               "Cancel", "checked", "unchecked"}));
    EXPECT_EQ(window.session().options().code_page, 1251);
    EXPECT_TRUE(window.session().options().report_beside_outputs);
    EXPECT_TRUE(window.session().options().check_zones);
    EXPECT_TRUE(window.session().options().fix_zones);
    // The registry keeps them for the next window.
    {
        ::MainWindow next(ScratchSettingsKey(false));
        // The first window is still open, so the options must have been stored when OK was
        // answered.
        EXPECT_EQ(next.session().options().code_page, 1251);
        EXPECT_TRUE(next.session().options().report_beside_outputs);
        EXPECT_TRUE(next.session().options().fix_zones);
    }

    // Cancel keeps the choices.
    dialogs.on_options = [&](OptionsDialog &dialog) {
        Click(dialog.skip_duplicates_check);
        return false;
    };
    Click(window.options_button);
    // The box was ticked in the dialog, but the answer was Cancel, so the session still holds the
    // option as it was.
    EXPECT_FALSE(window.session().options().skip_duplicates);
}

// Ends a modal dialog from a timer should it still be open: a test that waits
// for it must end either way.
bool dialog_left_open = false;

// The counterpart for the options dialog, again run by the dialog's own message loop. WM_CLOSE
// ends the dialog and lets ShowModal return, and the flag then fails the test.
void CALLBACK CloseOptionsDialog(HWND, UINT, UINT_PTR, DWORD)
{
    dialog_left_open = true;
    if (const HWND dialog = FindWindowW(L"KelmoraOptionsDialog", nullptr))
        SendMessageW(dialog, WM_CLOSE, 0, 0);
}

// Enter presses OK, the default button; Escape is Cancel.
TEST_F(Win32Window, OptionsDialogAnswersEnterAndEscape)
{
    OptionsDialog dialog(WindowOptions{});
    dialog_left_open = false;
    // One timer covers both showings. It is stopped only after the second, so a dialog left open
    // either time is closed by it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 5000, CloseOptionsDialog);
    // Posted before ShowModal, which does not return until the dialog is closed; the key is read
    // by the dialog's loop.
    PostMessageW(dialog.ok_button, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(dialog.ShowModal(window.handle()));
    // The same dialog is shown a second time, so the first showing must leave nothing behind that
    // closes it at once or fixes its answer.
    PostMessageW(dialog.cancel_button, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(dialog.ShowModal(window.handle()));
    KillTimer(nullptr, timer);
    EXPECT_FALSE(dialog_left_open);
    EXPECT_FALSE(dialog.showing());
    EXPECT_TRUE(IsWindowEnabled(window.handle()));
}

// The caption is copied into the buffer, whose size counts the terminating null, so at most 63
// characters come back. For a column that does not exist the text stays empty.
std::string ColumnCaption(HWND table, int column)
{
    wchar_t text[64] = {};
    LVCOLUMNW item = {};
    item.mask = LVCF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(table, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    return Utf8FromWide(text);
}

// The row goes in the first parameter and the column in iSubItem, both counted from 0. Texts are
// cut at 255 characters, so a longer cell cannot be compared whole.
std::string CellText(HWND table, int row, int column)
{
    wchar_t text[256] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(table, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return Utf8FromWide(text);
}

// OK, Open folder, Details... and Save report...: the findings' table, then
// the report saved where the save dialog says, then the folder in Explorer;
// closing the message is OK.
TEST_F(Win32Window, ClosingMessageOffersTheFindings)
{
    ScratchFolder scratch;
    // The presses are used up in order, one for each message. After the third there are none left,
    // and the fourth message is closed, which counts as OK.
    dialogs.presses = {L"Details...", L"Save report...", L"Open folder"};
    std::vector<std::string> table;
    // Runs while the findings dialog is up; its table is gone afterwards, so the texts are copied
    // out here.
    dialogs.on_findings = [&](FindingsDialog &dialog) {
        for (int column = 0; column < 7; ++column)
            table.push_back(ColumnCaption(dialog.table, column));
        // Row 1 is the second finding, as rows are counted from 0.
        for (int column = 0; column < 7; ++column)
            table.push_back(CellText(dialog.table, 1, column));
        table.push_back(std::to_string(SendMessageW(dialog.table, LVM_GETITEMCOUNT, 0, 0)));
        table.push_back(WindowText(dialog.close_button));
    };
    const std::string report = Utf8Path(scratch.path() / "mine.csv");
    dialogs.save_paths = {report};

    // The closing message is asked for directly with a ready report, so no run is needed. The call
    // returns after the last message has been answered.
    window.session().ShowClosing(ReportWithFindings(), Utf8Path(scratch.path()));

    // Three buttons pressed and one closing make four messages: after each action other than OK
    // the message is shown again.
    ASSERT_EQ(dialogs.choice_messages.size(), 4u);
    const std::vector<std::wstring> buttons = {L"OK", L"Open folder", L"Details...", L"Save report..."};
    // Each showing must offer the same buttons, so that saving the report, for instance, does not
    // take away the way to open the folder. OK stands first and carries IDOK.
    for (const TChoiceMessage &message : dialogs.choice_messages) {
        std::vector<std::wstring> captions;
        for (const auto &button : message.buttons)
            captions.push_back(button.second);
        EXPECT_EQ(captions, buttons);
        EXPECT_EQ(message.buttons.front().first, IDOK);
        EXPECT_EQ(message.kind, MessageKind::Information);
    }
    EXPECT_EQ(Utf8FromWide(dialogs.choice_messages[0].text),
              "Successful conversion!\nThe converted files are in " + Utf8Path(scratch.path()) +
                  ":\nWrote clients.qck: 1 chart\n" + kFindingsSummary);
    EXPECT_EQ(dialogs.folders_opened, std::vector<std::string>{Utf8Path(scratch.path())});
    EXPECT_EQ(table, (std::vector<std::string>{"Input", "Record", "Name", "Field", "Before", "After", "Finding",
                                               "clients.aaf", "1", Utf8(u8"Kovács, Éva"), "sex", "F", "",
                                               "sex not kept: QCK has none", "2", "Close"}));
    ASSERT_EQ(dialogs.save_dialogs.size(), 1u);
    const TSaveDialog &save = dialogs.save_dialogs[0];
    EXPECT_EQ(save.title, L"Save the report of the findings");
    EXPECT_EQ(save.filter, (std::pair<std::wstring, std::wstring>{L"CSV files (*.csv)", L"*.csv"}));
    EXPECT_EQ(save.default_extension, L"csv");
    // The suggested name lies in the folder of the outputs, though the script answers with another
    // name.
    EXPECT_EQ(save.suggested, WideFromUtf8(Utf8Path(scratch.path() / "kelmora-findings.csv")));
    // The save dialog itself asks before an existing file is replaced, so this flag is what keeps
    // an older report from being written over unasked.
    EXPECT_TRUE(save.options & OFN_OVERWRITEPROMPT);
    // The report went to the path the dialog gave, "mine.csv", not to the one suggested.
    EXPECT_FALSE(ReadWholeFile(scratch.path() / "mine.csv").empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The findings dialog grows with its window, the last column with it; its
// table lists the kinds chosen holding the text searched for, sorted by the
// column clicked, and shows every column whole at its first size.
TEST_F(Win32Window, FindingsDialogSortsAndFilters)
{
    // Declared before the dialog made from it, so the findings are still there for as long as the
    // dialog is.
    const RunFindings findings = FindingsOfEveryKind();
    FindingsDialog dialog(findings);
    EXPECT_TRUE(GetWindowLongPtrW(dialog.handle(), GWL_STYLE) & WS_THICKFRAME);
    RECT client = {};
    GetClientRect(dialog.handle(), &client);
    EXPECT_EQ(client.right, 940);
    EXPECT_EQ(client.bottom, 420);
    RECT table_client = {};
    GetClientRect(dialog.table, &table_client);
    int columns_width = 0;
    for (int column = 0; column < 7; ++column)
        columns_width += static_cast<int>(SendMessageW(dialog.table, LVM_GETCOLUMNWIDTH, column, 0));
    // If the seven columns together were wider than the inside of the table, it would need a
    // horizontal scroll bar.
    EXPECT_LE(columns_width, table_client.right) << "no horizontal scroll at the first size";
    // Reads the table anew at each call, one text for each row, such as "clients.aaf #5", so the
    // same function shows the rows after every sort and filter.
    const auto records = [&dialog] {
        std::vector<std::string> shown;
        const int rows = static_cast<int>(SendMessageW(dialog.table, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row)
            shown.push_back(CellText(dialog.table, row, 0) + " #" + CellText(dialog.table, row, 1));
        return shown;
    };
    // The entries of the filter carry the number of findings of their kind.
    EXPECT_EQ(ListText(dialog.shown_choice, 5), "Duplicates (1)");

    // The list tells the dialog of a click on the record's header.
    NMLISTVIEW click = {};
    click.hdr.hwndFrom = dialog.table;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iSubItem = 1;
    // Sent and not posted, so the table is sorted by the time the call returns.
    SendMessageW(dialog.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    // The records are compared as numbers across the inputs: as texts, 12 would come before 3.
    // Record 5 has two findings, and each keeps a row of its own.
    EXPECT_EQ(records(), (std::vector<std::string>{"family.qck #1", "clients.aaf #3", "clients.aaf #5",
                                                   "clients.aaf #5", "clients.aaf #12"}));
    HDITEMW header_item = {};
    header_item.mask = HDI_FORMAT;
    // The mask asks for the format alone. The arrow in it tells the user which column sorts the
    // table and in which direction.
    Header_GetItem(ListView_GetHeader(dialog.table), 1, &header_item);
    EXPECT_TRUE(header_item.fmt & HDF_SORTUP);

    // The values of FindingsShown serve as positions in the filter's list, so the two must keep
    // the same order.
    SendMessageW(dialog.shown_choice, CB_SETCURSEL, static_cast<WPARAM>(FindingsShown::Zones), 0);
    // CB_SETCURSEL does not tell the parent, so the notice a user's choice would bring is sent by
    // hand.
    SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(dialog.shown_choice), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(dialog.shown_choice));
    EXPECT_EQ(records(), std::vector<std::string>{"clients.aaf #5"});
    // The filter goes back to all kinds first, since the kind and the searched text narrow the
    // rows together.
    SendMessageW(dialog.shown_choice, CB_SETCURSEL, static_cast<WPARAM>(FindingsShown::All), 0);
    SendMessageW(dialog.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(dialog.shown_choice), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(dialog.shown_choice));
    // Unlike the combo box, an edit field tells its parent when its text is set, so no notice has
    // to be sent here. The rows left keep the order by record.
    SetWindowTextW(dialog.search_field, WideFromUtf8(Utf8(u8"MÜLLER")).c_str());
    EXPECT_EQ(records(), (std::vector<std::string>{"family.qck #1", "clients.aaf #5", "clients.aaf #5"}));
    // The first number is that of the rows shown, the second that of all findings, as the
    // unfiltered table had.
    EXPECT_EQ(WindowText(dialog.count_label), "3 of 5 findings");

    RECT frame = {0, 0, 1200, 600};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog.handle(), GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(dialog.handle(), GWL_EXSTYLE)), 96);
    SetWindowPos(dialog.handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT table = PlaceInClient(dialog.table);
    EXPECT_EQ(table.right, 1184);
    EXPECT_EQ(table.bottom, 526);
    const RECT close = PlaceInClient(dialog.close_button);
    EXPECT_EQ(close.left, 1117);
    EXPECT_EQ(close.top, 568);
    // The numbers in brackets add up to 674 for the first six columns, which leaves the last one
    // 1184 - 22 - 674 = 488.
    EXPECT_EQ(SendMessageW(dialog.table, LVM_GETCOLUMNWIDTH, 6, 0), 1184 - 22 - (140 + 60 + 150 + 64 + 130 + 130));
    for (HWND label : {dialog.shown_label, dialog.search_label, dialog.close_button})
        EXPECT_TRUE(TextFits(label)) << WindowText(label);
}

TEST(Resources, VersionIsOnePointFour)
{
    wchar_t program[MAX_PATH] = {};
    // With a null module this is the path of the test program itself, so the test program has to
    // be linked with the resources it checks.
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    DWORD ignored = 0;
    // The size is 0 when a program has no version information; the vector is then empty and the
    // test stops before reading from it.
    std::vector<char> info(GetFileVersionInfoSizeW(program, &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(program, 0, static_cast<DWORD>(info.size()), info.data()));
    for (const wchar_t *item : {L"\\StringFileInfo\\040904B0\\FileVersion", L"\\StringFileInfo\\040904B0\\ProductVersion"}) {
        wchar_t *value = nullptr;
        UINT length = 0;
        // The value points into the buffer read above and is not to be freed; the buffer has to
        // stay as long as the text is used.
        ASSERT_TRUE(VerQueryValueW(info.data(), item, reinterpret_cast<void **>(&value), &length));
        EXPECT_EQ(std::wstring(value), L"1.4");
    }
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon)), nullptr);
}

// At 150 % every place and font grows by half, and no text is cut off.
TEST_F(Win32Window, ScalesItsLayoutAtOneHundredFiftyPercent)
{
    RECT suggested = {};
    GetWindowRect(window.handle(), &suggested);
    // The message carries the new dpi for both directions, 144 being 96 and a half more. The
    // rectangle passed with it still has the old size, so the client area checked below cannot
    // simply have been taken from it.
    SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    // ExpectLayout scales by the dpi the window reports. Had the window ignored the message, the
    // layout would still match at 96, so the test must stop here.
    ASSERT_EQ(window.dpi(), 144u);
    EXPECT_EQ(window.Scaled(700), 1050);
    ExpectLayout(window);
}

// The list's texts, read from another process as from this one.
std::vector<std::string> ListTexts(HWND list)
{
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        texts.push_back(Utf8FromWide(text));
    }
    return texts;
}

// Another copy of the program may be open, this test's own windows among them, so the class name
// is not enough. The search goes on from each window found to the next of that class until one
// belongs to the process; null means there is none.
HWND MainWindowOfProcess(DWORD process_id)
{
    for (HWND window = FindWindowW(L"KelmoraMainWindow", nullptr); window;
         window = FindWindowExW(nullptr, window, L"KelmoraMainWindow", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process_id)
            return window;
    }
    return nullptr;
}

// kelmora.exe itself, started as Explorer's "Open with" starts it, with a file
// and a folder on its command line, lists both.
TEST(Program, StartsWithThePathsOnItsCommandLine)
{
    ScratchFolder scratch;
    const std::filesystem::path file = scratch.path() / u8"Ügyfelek.qck";
    const std::filesystem::path folder = scratch.path() / "charts";
    WriteQckDatabase(file, 1, "A");
    std::filesystem::create_directories(folder);
    // Each path stands in quotation marks, since a temporary folder may have blanks in its path.
    // The text is kept in a string that can be changed, because CreateProcessW may write into its
    // command line.
    std::wstring command = L"\"" + WideFromUtf8(KELMORA_WINDOW_PROGRAM) + L"\" \"" + file.wstring() + L"\" \"" +
                           folder.wstring() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // Once it waits for input, its window and list are made.
    WaitForInputIdle(process.hProcess, 30000);
    const HWND window = MainWindowOfProcess(process.dwProcessId);
    // The list is found by its control id, as the handles in a MainWindow object belong to this
    // process only.
    const std::vector<std::string> listed = window ? ListTexts(GetDlgItem(window, MainWindow::kFileList))
                                                   : std::vector<std::string>();
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    // The program must end by itself within 30 seconds of being asked to close. Waiting also keeps
    // the scratch folder in place while the program may still use it.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    // Both handles belong to this test and have to be closed. Closing them only gives them up and
    // does not end the process.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // Checked only now, so the wait and the closing of the handles come first even when no window
    // was found.
    ASSERT_NE(window, nullptr);
    // The file came first on the command line, but the list is sorted, so the folder "charts"
    // stands before it.
    EXPECT_EQ(listed, (std::vector<std::string>{ListEntryForm(Utf8Path(folder)), ListEntryForm(Utf8Path(file))}));
}

}  // namespace

// OLE is set up on this thread, which also runs the tests, before any window or picture is made.
// The result is kept so that OLE can be shut down after the last test, when the fixtures and their
// windows are gone.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    OleInitialize(nullptr);
    const int status = RUN_ALL_TESTS();
    OleUninitialize();
    return status;
}
