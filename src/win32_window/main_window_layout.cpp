// The main window's controls at the places, with the captions, of the
// windows' one layout table, their fonts, and their scaling to the
// monitor's dots per inch.

#include "main_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include "wide_text.h"
#include "window_fonts.h"
#include "window_hints.h"
#include "targets.h"
#include "window_layout.h"

namespace {

namespace layout = window_layout;

// Pairs a control with its place by pointer to member rather than by handle, so one constant table
// can serve before any control exists; Layout resolves it with `this->*place.control`.
struct Place {
    HWND MainWindow::*control;
    ControlPlace at;
};

// Holds the controls whose place is fixed in the layout table. The radio items are absent because
// ItemPlace derives theirs from their group. A new control needs an entry here to get a size, and
// one in Controls() to get a font.
const Place kPlaces[] = {
    {&MainWindow::add_files_button, layout::kAddFilesButton.place},
    {&MainWindow::remove_file_button, layout::kRemoveFileButton.place},
    {&MainWindow::clear_list_button, layout::kClearListButton.place},
    {&MainWindow::options_button, layout::kOptionsButton.place},
    {&MainWindow::about_button, layout::kAboutButton.place},
    {&MainWindow::file_list, layout::kFileList.place},
    {&MainWindow::target_group, layout::kTargetGroup.place},
    {&MainWindow::mode_group, layout::kModeGroup.place},
    {&MainWindow::chart_counter, layout::kChartCounter.place},
    {&MainWindow::convert_button, layout::kConvertButton.place},
    {&MainWindow::talmiron_note, layout::kTalmironNote.place},
    {&MainWindow::abort_button, layout::kAbortButton.place},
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

void SetFont(HWND control, HFONT font)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace

// Needs `window_` to exist, as it is the parent of everything made here. The hints come after the
// run controls because one of them is attached to the Convert button.
void MainWindow::CreateControls()
{
    // Created in the order of tabbing: the buttons along the top, the list,
    // the choices, then Convert and Abort.
    add_files_button = MakeButton(window_, layout::kAddFilesButton, kAddFilesButton);
    remove_file_button = MakeButton(window_, layout::kRemoveFileButton, kRemoveFileButton);
    clear_list_button = MakeButton(window_, layout::kClearListButton, kClearListButton);
    options_button = MakeButton(window_, layout::kOptionsButton, kOptionsButton);
    about_button = MakeButton(window_, layout::kAboutButton, kAboutButton);
    // Made directly because MakeControl passes no extended style, and the list wants its sunken
    // edge. LBS_NOINTEGRALHEIGHT keeps the height that Layout sets instead of shrinking it to
    // whole rows.
    file_list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTBOXW, L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY |
                                    LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                                0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFileList)),
                                GetModuleHandleW(nullptr), nullptr);
    CreateChoiceGroups();
    CreateRunControls();
    CreateHints();
    SetUpOpenDialog();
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
    // WS_GROUP on the counter ends the group of mode items, so the arrow keys and the automatic
    // unchecking stop before it.
    chart_counter = MakeControl(window_, WC_STATICW, WideFromUtf8(layout::kChartCounter.caption).c_str(),
                                SS_RIGHT | WS_GROUP, kChartCounter);
    convert_button = MakeButton(window_, layout::kConvertButton, kConvertButton);
    // Drawn by the window (DrawTalmironNote); the text is kept for readers
    // of the window's texts.
    talmiron_note = MakeControl(window_, WC_STATICW, WideFromUtf8(layout::kTalmironNote.caption).c_str(),
                                SS_OWNERDRAW, kTalmironNote);
    abort_button = MakeButton(window_, layout::kAbortButton, kAbortButton);
}

void MainWindow::CreateHints()
{
    // The `::` is required: inside the class the plain name means this member function, which
    // takes no window.
    hints = ::CreateHints(window_);
    AddHint(hints, window_, add_files_button, layout::kAddFilesButton.hint);
    AddHint(hints, window_, remove_file_button, layout::kRemoveFileButton.hint);
    AddHint(hints, window_, convert_button, layout::kConvertButton.hint);
}

void MainWindow::SetUpOpenDialog()
{
    open_dialog.title = WideFromUtf8(layout::kOpenDialogTitle);
    open_dialog.default_extension = L"AAF";
    open_dialog.filters = {
        {L"Astro databases (aaf, qck, hor)", L"*.aaf;*.qck;*.hor"},
        {L"AAF files (AAF)", L"*.aaf"},
        {L"QCK files (Solar Fire, QCK)", L"*.qck"},
        {L"Talmiron chart files (HOR)", L"*.hor"},
        {L"All files (*.*)", L"*.*"},
    };
    // The dialog counts filters from 1, so this preselects the first entry, the one with all three
    // database patterns.
    open_dialog.filter_index = 1;
    // OFN_ALLOWMULTISELECT together with OFN_EXPLORER makes the dialog answer with texts separated
    // by NULs, the form ChosenPaths takes apart.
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

// Places every control for the current dots per inch; the client area keeps
// 700 x 405 pixels of 96 dots per inch.
void MainWindow::Layout()
{
    // The fonts of the former DPI are deleted once no control uses them.
    const HFONT former[] = {font_, italic_font_, bold_font_, convert_font_};
    CreateFonts();
    SetClientSize(window_, Scaled(layout::kClientWidth), Scaled(layout::kClientHeight), dpi_);

    for (const Place &place : kPlaces)
        Move(this->*place.control, place.at, *this);
    const ControlPlace &targets = layout::kTargetGroup.place;
    const ControlPlace &modes = layout::kModeGroup.place;
    for (size_t i = 0; i < target_items.size(); ++i)
        Move(target_items[i],
             ItemPlace(targets, true, static_cast<int>(i), static_cast<int>(target_items.size())), *this);
    for (size_t i = 0; i < mode_items.size(); ++i)
        Move(mode_items[i], ItemPlace(modes, false, static_cast<int>(i), static_cast<int>(mode_items.size())),
             *this);

    // Every control gets the regular font first and the four exceptions are set afterwards; in the
    // other order this loop would undo them.
    for (HWND control : Controls())
        SetFont(control, font_);
    SetFont(about_button, italic_font_);
    SetFont(talmiron_note, italic_font_);
    SetFont(chart_counter, bold_font_);
    SetFont(convert_button, convert_font_);
    // Sent after the font, because a list box resets its row height when it receives a new one.
    // Without LBS_OWNERDRAWVARIABLE the height applies to all rows, and the index 0 is merely
    // required.
    SendMessageW(file_list, LB_SETITEMHEIGHT, 0, Scaled(layout::kListItemHeight));
    // The tooltip window is not among Controls(), so it gets its font separately.
    SendMessageW(hints, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // On the first call the former handles are null, and DeleteObject then fails without effect.
    for (HFONT font : former)
        DeleteObject(font);
}

std::vector<HWND> MainWindow::Controls() const
{
    std::vector<HWND> controls = {add_files_button, remove_file_button, clear_list_button, options_button, about_button,
                                  file_list,        target_group,       mode_group,        chart_counter,
                                  convert_button,   talmiron_note,      abort_button};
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
