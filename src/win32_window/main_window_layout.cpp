// The main window's controls at the places, with the captions, of the
// windows' one layout table, their fonts, their scaling to the monitor's dots
// per inch, and their places as the window is resized.

#include "main_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "encodings.h"
#include "window_fonts.h"
#include "window_hints.h"
#include "engine.h"
#include "window_layout.h"

namespace {

namespace layout = window_layout;

struct Place {
    HWND MainWindow::*control;
    const WindowControl &at;
};

const Place kPlaces[] = {
    {&MainWindow::add_files_button, layout::kAddFilesButton},
    {&MainWindow::add_folder_button, layout::kAddFolderButton},
    {&MainWindow::remove_file_button, layout::kRemoveFileButton},
    {&MainWindow::clear_list_button, layout::kClearListButton},
    {&MainWindow::options_button, layout::kOptionsButton},
    {&MainWindow::about_button, layout::kAboutButton},
    {&MainWindow::file_list, layout::kFileList},
    {&MainWindow::output_folder_label, layout::kOutputFolderLabel},
    {&MainWindow::output_folder_field, layout::kOutputFolderField},
    {&MainWindow::change_folder_button, layout::kChangeFolderButton},
    {&MainWindow::target_group, layout::kTargetGroup},
    {&MainWindow::mode_group, layout::kModeGroup},
    {&MainWindow::chart_counter_label, layout::kChartCounterLabel},
    {&MainWindow::chart_counter, layout::kChartCounter},
    {&MainWindow::progress_bar, layout::kProgressBar},
    {&MainWindow::convert_button, layout::kConvertButton},
    {&MainWindow::talmiron_note, layout::kTalmironNote},
    {&MainWindow::abort_button, layout::kAbortButton},
};

// Where a group's items lie within it: below the caption, sharing the
// height evenly.
ControlPlace ItemPlace(const ControlPlace &group, bool captioned, int index, int count)
{
    // A captioned group at top 100 with height 100 and five items gives top 115 and an item height
    // of (200 - 4 - 115) / 5 = 16, so the items start at 115, 131, 147, 163 and 179. The pixel
    // lost in the division stays free at the bottom.
    const int top = group.top + (captioned ? 15 : 6);
    const int height = (group.top + group.height - 4 - top) / count;
    return {group.left + 8, top + index * height, group.width - 12, height};
}

// The client area's size in pixels of 96 dots per inch.
struct ClientSize {
    int width;
    int height;
};

// Creates the control without position or size; it stays invisible in practice until Layout moves
// it. For a child window the menu argument carries the control's identifier, hence the cast of
// `id`.
HWND MakeControl(HWND parent, const wchar_t *kind, const wchar_t *text, DWORD style, int id)
{
    return CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

HWND MakeButton(HWND parent, const WindowControl &button, int id)
{
    return MakeControl(parent, WC_BUTTONW, WideFromUtf8(button.caption).c_str(), WS_TABSTOP | BS_PUSHBUTTON, id);
}

// Takes places in pixels of 96 dots per inch and scales them here, so callers must not pass values
// that are scaled already.
void Move(HWND control, const ControlPlace &at, const MainWindow &window)
{
    MoveWindow(control, window.Scaled(at.left), window.Scaled(at.top), window.Scaled(at.width),
               window.Scaled(at.height), TRUE);
}

// A control laid out for the first size, in a client area of `client`.
ControlPlace Anchored(const ControlPlace &place, unsigned anchors, const ClientSize &client)
{
    return PlaceIn(place, anchors, layout::kClientWidth, layout::kClientHeight, client.width, client.height);
}

void SetFont(HWND control, HFONT font)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace

void MainWindow::CreateControls()
{
    // Created in the order of tabbing: the buttons along the top, the list,
    // the output folder, the choices, then Convert and Abort.
    add_files_button = MakeButton(window_, layout::kAddFilesButton, kAddFilesButton);
    add_folder_button = MakeButton(window_, layout::kAddFolderButton, kAddFolderButton);
    remove_file_button = MakeButton(window_, layout::kRemoveFileButton, kRemoveFileButton);
    clear_list_button = MakeButton(window_, layout::kClearListButton, kClearListButton);
    options_button = MakeButton(window_, layout::kOptionsButton, kOptionsButton);
    about_button = MakeButton(window_, layout::kAboutButton, kAboutButton);
    file_list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTBOXW, L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY |
                                    LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                                0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFileList)),
                                GetModuleHandleW(nullptr), nullptr);
    CreateOutputFolderRow();
    CreateChoiceGroups();
    CreateRunControls();
    CreateHints();
    SetUpOpenDialog();
}

// The folder is shown in a field that cannot be typed into: it is chosen
// with "Change...", and a long path can still be scrolled and copied.
void MainWindow::CreateOutputFolderRow()
{
    output_folder_label = MakeControl(window_, WC_STATICW, WideFromUtf8(layout::kOutputFolderLabel.caption).c_str(),
                                      SS_LEFT | SS_NOPREFIX, kOutputFolderLabel);
    output_folder_field = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 0, 0,
                                          0, 0, window_,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kOutputFolderField)),
                                          GetModuleHandleW(nullptr), nullptr);
    change_folder_button = MakeButton(window_, layout::kChangeFolderButton, kChangeFolderButton);
}

// The two groups of radio items, the first item of each chosen.
void MainWindow::CreateChoiceGroups()
{
    target_group = MakeControl(window_, WC_BUTTONW, WideFromUtf8(layout::kTargetGroup.caption).c_str(),
                               BS_GROUPBOX | WS_GROUP, kTargetGroup);
    // WS_GROUP on the first item opens a group that lasts until the next control with WS_GROUP;
    // within it a click on one radio button clears the others. The identifiers run on from
    // kTargetItem (107), and the enumeration leaves five of them before kModeGroup (112), so a
    // sixth format would need more room there.
    for (size_t i = 0; i < target_items.size(); ++i)
        target_items[i] = MakeControl(window_, WC_BUTTONW, WideFromUtf8(kTargetFormats[i].caption).c_str(),
                                      BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                                      kTargetItem + static_cast<int>(i));
    mode_group = MakeControl(window_, WC_BUTTONW, WideFromUtf8(layout::kModeGroup.caption).c_str(),
                             BS_GROUPBOX | WS_GROUP, kModeGroup);
    for (size_t i = 0; i < mode_items.size(); ++i)
        mode_items[i] = MakeControl(window_, WC_BUTTONW, WideFromUtf8(layout::kModeItems[i]).c_str(),
                                    BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                                    kModeItem + static_cast<int>(i));
    // BM_SETCHECK changes just the button it is sent to and clears no neighbour, which is enough
    // here since nothing in either group is checked yet.
    SendMessageW(target_items[0], BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(mode_items[0], BM_SETCHECK, BST_CHECKED, 0);
}

void MainWindow::CreateRunControls()
{
    chart_counter_label = MakeControl(window_, WC_STATICW, WideFromUtf8(layout::kChartCounterLabel.caption).c_str(),
                                      SS_LEFT | WS_GROUP, kChartCounterLabel);
    chart_counter = MakeControl(window_, WC_STATICW, WideFromUtf8(layout::kChartCounter.caption).c_str(),
                                SS_RIGHT, kChartCounter);
    progress_bar = MakeControl(window_, PROGRESS_CLASSW, L"", 0, kProgressBar);
    SendMessageW(progress_bar, PBM_SETRANGE32, 0, layout::kProgressSteps);
    convert_button = MakeButton(window_, layout::kConvertButton, kConvertButton);
    // Drawn by the window (DrawTalmironNote); the text is kept for readers
    // of the window's texts.
    talmiron_note = MakeControl(window_, WC_STATICW, WideFromUtf8(layout::kTalmironNote.caption).c_str(),
                                SS_OWNERDRAW, kTalmironNote);
    abort_button = MakeButton(window_, layout::kAbortButton, kAbortButton);
}

void MainWindow::CreateHints()
{
    hints = ::CreateHints(window_);
    for (const Place &place : kPlaces) {
        if (place.at.hint != nullptr)
            AddHint(hints, window_, this->*place.control, place.at.hint);
    }
}

void MainWindow::SetUpOpenDialog()
{
    open_dialog.title = WideFromUtf8(layout::kOpenDialogTitle);
    open_dialog.default_extension = L"AAF";
    // Windows compares extensions without regard to letter case.
    open_dialog.filters.clear();
    for (const layout::FileFilter &filter : layout::kOpenDialogFilters) {
        std::wstring patterns;
        for (const char *extension : filter.extensions) {
            if (extension != nullptr)
                patterns += (patterns.empty() ? L"*." : L";*.") + WideFromUtf8(extension);
        }
        open_dialog.filters.emplace_back(WideFromUtf8(filter.description), patterns.empty() ? L"*.*" : patterns);
    }
    open_dialog.filter_index = 1;
    open_dialog.options = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                          OFN_HIDEREADONLY | OFN_ENABLESIZING;
}

// Overwrites the four handles without deleting what they held, so the caller must keep the old
// ones first, as Layout does. The sizes follow `dpi_`, which has to be current by then.
void MainWindow::CreateFonts()
{
    font_ = ArialFont(Scaled(layout::kFontPixels), FontStyle::Regular);
    italic_font_ = ArialFont(Scaled(layout::kFontPixels), FontStyle::Italic);
    bold_font_ = ArialFont(Scaled(layout::kFontPixels), FontStyle::Bold);
    convert_font_ = ArialFont(Scaled(layout::kConvertFontPixels), FontStyle::Bold);
}

// The fonts for the current dots per inch, and the first size: 700 x 437
// pixels of 96 dots per inch; WM_SIZE places the controls.
void MainWindow::Layout()
{
    // The fonts of the former DPI are deleted once no control uses them.
    const HFONT former[] = {font_, italic_font_, bold_font_, convert_font_};
    CreateFonts();
    SetClientSize(window_, Scaled(layout::kClientWidth), Scaled(layout::kClientHeight), dpi_);
    PlaceControls();

    for (HWND control : Controls())
        SetFont(control, font_);
    SetFont(about_button, italic_font_);
    SetFont(talmiron_note, italic_font_);
    SetFont(chart_counter, bold_font_);
    SetFont(convert_button, convert_font_);
    SendMessageW(file_list, LB_SETITEMHEIGHT, 0, Scaled(layout::kListItemHeight));
    SendMessageW(hints, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (HFONT font : former)
        DeleteObject(font);
}

// The client area measured in pixels of 96 dots per inch, so that the
// table's places scale with the rest.
void MainWindow::PlaceControls()
{
    RECT client_area = {};
    GetClientRect(window_, &client_area);
    const ClientSize client = {std::max(layout::kClientWidth, MulDiv(client_area.right, USER_DEFAULT_SCREEN_DPI,
                                                                     static_cast<int>(dpi_))),
                               std::max(layout::kClientHeight, MulDiv(client_area.bottom, USER_DEFAULT_SCREEN_DPI,
                                                                      static_cast<int>(dpi_)))};
    for (const Place &place : kPlaces)
        Move(this->*place.control, Anchored(place.at.place, place.at.anchors, client), *this);
    const ControlPlace targets = Anchored(layout::kTargetGroup.place, layout::kTargetGroup.anchors, client);
    const ControlPlace modes = Anchored(layout::kModeGroup.place, layout::kModeGroup.anchors, client);
    for (size_t i = 0; i < target_items.size(); ++i)
        Move(target_items[i],
             ItemPlace(targets, true, static_cast<int>(i), static_cast<int>(target_items.size())), *this);
    for (size_t i = 0; i < mode_items.size(); ++i)
        Move(mode_items[i], ItemPlace(modes, false, static_cast<int>(i), static_cast<int>(mode_items.size())),
             *this);
}

std::vector<HWND> MainWindow::Controls() const
{
    std::vector<HWND> controls;
    for (const Place &place : kPlaces)
        controls.push_back(this->*place.control);
    controls.insert(controls.end(), target_items.begin(), target_items.end());
    controls.insert(controls.end(), mode_items.begin(), mode_items.end());
    return controls;
}

// MulDiv rounds to the nearest whole number: at 120 dots per inch 15 pixels become 18.75 and so
// 19, while at 96 the value is unchanged.
int MainWindow::Scaled(int pixels) const
{
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}
