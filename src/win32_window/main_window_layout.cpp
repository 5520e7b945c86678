// The main window's controls with their fixed places, texts and fonts, and
// their scaling to the monitor's dots per inch.

#include "main_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include "wide_text.h"
#include "window_fonts.h"

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 405;
constexpr int kItemHeight = 15;

const TForm1::Place kPlaces[] = {
    {&TForm1::AddButton, {14, 4, 116, 25}},
    {&TForm1::Button3, {166, 4, 141, 25}},
    {&TForm1::Button4, {343, 4, 104, 25}},
    {&TForm1::Button1, {557, 4, 81, 25}},
    {&TForm1::Box, {5, 33, 691, 255}},
    {&TForm1::Group1, {8, 290, 208, 109}},
    {&TForm1::Group2, {233, 291, 175, 58}},
    {&TForm1::Numero, {424, 311, 87, 15}},
    {&TForm1::ConvertButton, {541, 302, 121, 33}},
    {&TForm1::Label1, {237, 364, 167, 30}},
    {&TForm1::Button6, {561, 356, 82, 24}},
};

// Where a group's items lie within it: below the caption, sharing the
// height evenly.
RECT ItemPlace(const RECT &group, bool captioned, int index, int count)
{
    const int top = group.top + (captioned ? 15 : 6);
    const int height = (group.top + group.bottom - 4 - top) / count;
    return {group.left + 8, top + index * height, group.right - 12, height};
}

HWND MakeControl(HWND parent, const wchar_t *kind, const wchar_t *text, DWORD style, int id)
{
    return CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

HWND MakeButton(HWND parent, const wchar_t *text, int id)
{
    return MakeControl(parent, WC_BUTTONW, text, WS_TABSTOP | BS_PUSHBUTTON, id);
}

void AddHint(HWND hints, HWND owner, HWND control, const wchar_t *text)
{
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t *>(text);
    SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Move(HWND control, const RECT &at, const TForm1 &form)
{
    MoveWindow(control, form.Scaled(at.left), form.Scaled(at.top), form.Scaled(at.right),
               form.Scaled(at.bottom), TRUE);
}

void SetFont(HWND control, HFONT font)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace

void TForm1::CreateControls()
{
    // Created in the order of tabbing: the buttons along the top, the list,
    // the choices, then Convert and Abort.
    AddButton = MakeButton(window_, L"Add files...", kAddButton);
    Button3 = MakeButton(window_, L"Remove file from list", kButton3);
    Button4 = MakeButton(window_, L"Clear the list", kButton4);
    Button1 = MakeButton(window_, L"About...", kButton1);
    Box = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTBOXW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY |
                              LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                          0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBox)),
                          GetModuleHandleW(nullptr), nullptr);

    Group1 = MakeControl(window_, WC_BUTTONW, L"Target database", BS_GROUPBOX | WS_GROUP, kGroup1);
    const wchar_t *const targets[] = {L"AAF (MegaStar, AstroSys)", L"QCK (Solar Fire, Janus, Kepler)",
                                      L"NUM (Numerology)", L"CSV (Excel)", L"HOR (Morinus, Valens)"};
    for (size_t i = 0; i < Group1Items.size(); ++i)
        Group1Items[i] = MakeControl(window_, WC_BUTTONW, targets[i],
                                     BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                                     kGroup1Item + static_cast<int>(i));
    Group2 = MakeControl(window_, WC_BUTTONW, L"", BS_GROUPBOX | WS_GROUP, kGroup2);
    const wchar_t *const modes[] = {L"Convert to separate files", L"All into one database"};
    for (size_t i = 0; i < Group2Items.size(); ++i)
        Group2Items[i] = MakeControl(window_, WC_BUTTONW, modes[i],
                                     BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                                     kGroup2Item + static_cast<int>(i));
    SendMessageW(Group1Items[0], BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(Group2Items[0], BM_SETCHECK, BST_CHECKED, 0);

    Numero = MakeControl(window_, WC_STATICW, L"0", SS_RIGHT | WS_GROUP, kNumero);
    ConvertButton = MakeButton(window_, L">> Convert! >>", kConvertButton);
    // Drawn by the window, word-wrapped as Windows wraps: Wine's own
    // wrapping counts a line's last blank and would need a third line.
    Label1 = MakeControl(window_, WC_STATICW, WideFromUtf8(kLabel1Text).c_str(), SS_OWNERDRAW, kLabel1);
    Button6 = MakeButton(window_, L"Abort", kButton6);

    Hints = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    AddHint(Hints, window_, AddButton, L"Select files to convert");
    AddHint(Hints, window_, Button3, L"remove the selected file from the list");
    AddHint(Hints, window_, ConvertButton, L"The converted files are created in the program's folder");
    SetOpenDialog1();
}

void TForm1::SetOpenDialog1()
{
    OpenDialog1.title = L"Add files";
    OpenDialog1.default_extension = L"AAF";
    OpenDialog1.filters = {
        {L"Astro databases (aaf, qck, hor)", L"*.aaf;*.qck;*.hor"},
        {L"AAF files (AAF)", L"*.aaf"},
        {L"QCK files (Solar Fire, QCK)", L"*.qck"},
        {L"Talmiron chart files (HOR)", L"*.hor"},
        {L"All files (*.*)", L"*.*"},
    };
    OpenDialog1.filter_index = 1;
    OpenDialog1.options = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                          OFN_HIDEREADONLY | OFN_ENABLESIZING;
}

void TForm1::CreateFonts()
{
    font_ = ArialFont(Scaled(12), FontStyle::Regular);
    italic_font_ = ArialFont(Scaled(12), FontStyle::Italic);
    bold_font_ = ArialFont(Scaled(12), FontStyle::Bold);
    convert_font_ = ArialFont(Scaled(13), FontStyle::Bold);
}

// Places every control for the current dots per inch; the client area keeps
// 700 x 405 pixels of 96 dots per inch.
void TForm1::Layout()
{
    // The fonts of the former DPI are deleted once no control uses them.
    const HFONT former[] = {font_, italic_font_, bold_font_, convert_font_};
    CreateFonts();
    SetClientSize(window_, Scaled(kWidth), Scaled(kHeight), dpi_);

    for (const Place &place : kPlaces)
        Move(this->*place.control, place.at, *this);
    const RECT group1 = kPlaces[5].at;
    const RECT group2 = kPlaces[6].at;
    for (size_t i = 0; i < Group1Items.size(); ++i)
        Move(Group1Items[i], ItemPlace(group1, true, static_cast<int>(i), static_cast<int>(Group1Items.size())),
             *this);
    for (size_t i = 0; i < Group2Items.size(); ++i)
        Move(Group2Items[i], ItemPlace(group2, false, static_cast<int>(i), static_cast<int>(Group2Items.size())),
             *this);

    for (HWND control : Controls())
        SetFont(control, font_);
    SetFont(Button1, italic_font_);
    SetFont(Label1, italic_font_);
    SetFont(Numero, bold_font_);
    SetFont(ConvertButton, convert_font_);
    SendMessageW(Box, LB_SETITEMHEIGHT, 0, Scaled(kItemHeight));
    SendMessageW(Hints, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (HFONT font : former)
        DeleteObject(font);
}

std::vector<HWND> TForm1::Controls() const
{
    std::vector<HWND> controls = {AddButton, Button3, Button4, Button1, Box, Group1, Group2,
                                  Numero, ConvertButton, Label1, Button6};
    controls.insert(controls.end(), Group1Items.begin(), Group1Items.end());
    controls.insert(controls.end(), Group2Items.begin(), Group2Items.end());
    return controls;
}

int TForm1::Scaled(int pixels) const
{
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}
