// The chart viewer of the Win32 window: opened from the list by a double
// click or Enter, its title with the count, its virtual list sorted by a
// click on a column's header, its columns as wide as the widest record
// number, and the reason an unreadable input was passed over. What it shows
// is the listing's, tested with it.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "aaf.h"
#include "chart_examples.h"
#include "chart_viewer.h"
#include "engine.h"
#include "main_window.h"
#include "scratch_folder.h"
#include "encodings.h"
#include "window_test_support.h"

namespace {

class Win32ChartViewer : public testing::Test {
protected:
    void SetUp() override
    {
        window.Show(SW_SHOWNOACTIVATE);
        ProcessMessages();
    }

    // Three charts whose surnames are not in alphabetical order.
    std::string WriteThreeCharts(const std::string &name) const
    {
        AAF store;
        for (const char *surname : {"Cecil", "Abel", "Bela"}) {
            SetSampleAnna(store);
            SetText(store.surname, surname);
            EXPECT_TRUE(store.AppendRecord());
        }
        const std::string path = Utf8Path(scratch.path() / name);
        EXPECT_TRUE(store.SaveAaf(path.c_str()));
        return path;
    }

    // The viewer opened last, once it has read its entry; waits as long as a
    // slow machine may need, not as a measure of speed.
    const ChartViewer &ReadViewer()
    {
        EXPECT_EQ(window.chart_viewers().size(), 1u);
        const ChartViewer &viewer = *window.chart_viewers().back();
        for (int wait = 0; wait < 2000 && viewer.session() != nullptr && viewer.session()->reading(); ++wait) {
            Sleep(10);
            ProcessMessages();
        }
        EXPECT_FALSE(viewer.session()->reading());
        return viewer;
    }

    static std::vector<std::string> Column(const ChartViewer &viewer, int column)
    {
        std::vector<std::string> cells;
        const int rows = ListView_GetItemCount(viewer.table);
        for (int row = 0; row < rows; ++row) {
            wchar_t text[256] = {};
            ListView_GetItemText(viewer.table, row, column, text, 256);
            cells.push_back(Utf8FromWide(text));
        }
        return cells;
    }

    ScratchFolder scratch;
    ::MainWindow window{ScratchSettingsKey()};
};

TEST_F(Win32ChartViewer, OpensOnADoubleClickAndOnEnter)
{
    window.AddFiles({WriteThreeCharts("people.aaf")});
    SendMessageW(window.file_list, LB_SETCURSEL, 0, 0);
    RECT item = {};
    SendMessageW(window.file_list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM(item.left + 5, item.top + 3);
    SendMessageW(window.file_list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window.file_list, WM_LBUTTONUP, 0, at);
    SendMessageW(window.file_list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(window.file_list, WM_LBUTTONUP, 0, at);

    const ChartViewer &viewer = ReadViewer();
    EXPECT_EQ(WindowText(viewer.handle()), "people.aaf: 3 charts");
    EXPECT_EQ(Column(viewer, 0), (std::vector<std::string>{"people.aaf #1", "people.aaf #2", "people.aaf #3"}));
    EXPECT_EQ(Column(viewer, 2)[0], "F");
    EXPECT_EQ(Column(viewer, 3)[0], "05.03.1971 Gregorian");
    const std::string code_page = std::to_string(window.session().code_page());
    EXPECT_TRUE(WindowText(viewer.note).ends_with("people.aaf: code page " + code_page + ", 3 charts"))
        << WindowText(viewer.note);

    DestroyWindow(viewer.handle());
    EXPECT_EQ(viewer.handle(), nullptr);
    PressKey(window.file_list, VK_RETURN);
    ASSERT_EQ(window.chart_viewers().size(), 1u) << "the closed viewer is let go as the next opens";
    EXPECT_EQ(WindowText(ReadViewer().handle()), "people.aaf: 3 charts");
}

TEST_F(Win32ChartViewer, HeaderClickSortsAndAgainReverses)
{
    window.AddFiles({WriteThreeCharts("people.aaf")});
    SendMessageW(window.file_list, LB_SETCURSEL, 0, 0);
    window.session().ViewSelectedEntry();
    const ChartViewer &viewer = ReadViewer();
    const HWND header = ListView_GetHeader(viewer.table);
    // The header tells the list of a click on an item as it does on a mouse
    // click; the list passes it on to the viewer as a column click.
    const auto click_name_header = [&] {
        NMHEADERW click = {};
        click.hdr.hwndFrom = header;
        click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(header));
        click.hdr.code = HDN_ITEMCLICKW;
        click.iItem = 1;
        click.iButton = 0;
        SendMessageW(viewer.table, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
        ProcessMessages();
    };
    const auto name_sort_mark = [&] {
        HDITEMW item = {};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, 1, &item);
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    };

    click_name_header();
    EXPECT_EQ(Column(viewer, 1), (std::vector<std::string>{"Abel, Anna", "Bela, Anna", "Cecil, Anna"}));
    EXPECT_EQ(name_sort_mark(), HDF_SORTUP);
    click_name_header();
    EXPECT_EQ(Column(viewer, 1), (std::vector<std::string>{"Cecil, Anna", "Bela, Anna", "Abel, Anna"}));
    EXPECT_EQ(name_sort_mark(), HDF_SORTDOWN);
}

// The last of 1,200 records is shown whole; the sex and the notes have
// columns of their own.
TEST_F(Win32ChartViewer, CellsAreShownWhole)
{
    std::string text;
    for (int chart = 1; chart <= 1200; ++chart)
        text += "#A93:Doe,Jane,F,15.03.1980g,12:30,Praha,CZ\r\n#B93:*,50N05,14E25,1he00,0\r\n"
                "#ZNA:first visit\r\n\r\n";
    WriteWholeFile(scratch.path() / "clients3000.aaf", text);
    window.AddFiles({Utf8Path(scratch.path() / "clients3000.aaf")});
    SendMessageW(window.file_list, LB_SETCURSEL, 0, 0);
    window.session().ViewSelectedEntry();
    const ChartViewer &viewer = ReadViewer();
    ASSERT_EQ(ListView_GetItemCount(viewer.table), 1200);
    wchar_t title[64] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = 64;
    ListView_GetColumn(viewer.table, 11, &column);
    EXPECT_EQ(std::wstring(title), L"Notes");
    EXPECT_EQ(Column(viewer, 11)[0], "#ZNA:first visit");
    const std::string last = Column(viewer, 0)[1199];
    EXPECT_EQ(last, "clients3000.aaf #1200");
    EXPECT_GT(ListView_GetColumnWidth(viewer.table, 0),
              static_cast<int>(ListView_GetStringWidth(viewer.table, WideFromUtf8(last).c_str())));
}

TEST_F(Win32ChartViewer, UnreadableInputShowsTheReason)
{
    const std::string path = Utf8Path(scratch.path() / "broken.aaf");
    WriteWholeFile(scratch.path() / "broken.aaf", "no AAF database at all");
    window.AddFiles({path});
    SendMessageW(window.file_list, LB_SETCURSEL, 0, 0);
    window.session().ViewSelectedEntry();
    const ChartViewer &viewer = ReadViewer();
    EXPECT_EQ(WindowText(viewer.handle()), "broken.aaf: 0 charts");
    EXPECT_EQ(WindowText(viewer.note), "Passed over " + ListEntryForm(path) + ": not an AAF database");
    EXPECT_EQ(ListView_GetItemCount(viewer.table), 0);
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
