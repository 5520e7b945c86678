// The main window's handlers. Each stays thin: the list rules and the run
// live in the engine, which knows nothing of windows.

#include "main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <stdexcept>

#include "aaf.h"
#include "about_box.h"
#include "code_page.h"
#include "file_list.h"
#include "output_folder.h"
#include "owner_window_procedure.h"
#include "qck.h"
#include "resource_ids.h"
#include "wide_text.h"
#include "window_fonts.h"
#include "window_rules.h"

namespace {

// The code page of the texts: the system's ANSI code page where Kelmora
// knows it, else Central European.
int TextCodePage()
{
    const int system_page = static_cast<int>(GetACP());
    return CodePageUpperHalf(system_page) ? system_page : kDefaultCodePage;
}

constexpr wchar_t kWindowClass[] = L"KelmoraMainWindow";
constexpr UINT_PTR kBoxSubclass = 1;
// Asking the system for input at every fixed point would cost more than
// converting the records in between; a screen's pace is quick enough for a
// click on Abort, and for the eye to follow Numero.
constexpr std::chrono::milliseconds kInputPollInterval{16};

std::string FolderOfProgram()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8FromWide(path.substr(0, path.find_last_of(L"\\/")));
}

std::string DocumentsFolder()
{
    PWSTR path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &path) == S_OK)
        folder = Utf8FromWide(path);
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

void DispatchWindowMessage(MSG &message)
{
    const HWND top = GetAncestor(message.hwnd, GA_ROOT);
    if (top && IsDialogMessageW(top, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

TForm1::TForm1()
{
    // The stores come first: should one not get its memory, no window is
    // left behind that points at a form never made.
    OutputAaf = std::make_unique<AAF>();
    OutputQck = std::make_unique<QCK>();
    InputAaf = std::make_unique<AAF>();
    InputQck = std::make_unique<QCK>();
    run_ = std::make_unique<ConversionRun>(*OutputAaf, *OutputQck, *InputAaf, *InputQck);

    const INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon));
    RegisterOwnerWindowClass<TForm1>(kWindowClass, icon);
    // A fixed frame with the system menu and minimise, but no maximise.
    window_ = CreateWindowExW(WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT, kWindowClass, L"Kelmora " KELMORA_VERSION_W,
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window_)
        throw std::runtime_error("Kelmora cannot create its window.");
    dpi_ = GetDpiForWindow(window_);
    list_background_ = CreateSolidBrush(RGB(255, 255, 255));
    CreateControls();
    Layout();
    SetWindowSubclass(Box, BoxProcedure, kBoxSubclass, reinterpret_cast<DWORD_PTR>(this));
    output_folder_ = FolderOfProgram();
    documents_folder_ = DocumentsFolder();
}

TForm1::~TForm1()
{
    FormClose();
    if (window_)
        DestroyWindow(window_);
    for (HFONT font : {font_, italic_font_, bold_font_, convert_font_})
        DeleteObject(font);
    DeleteObject(list_background_);
}

void TForm1::Show(int show_command)
{
    ShowWindow(window_, show_command);
    UpdateWindow(window_);
}

void TForm1::SetAboutBox(TAboutBox *about_box)
{
    about_box_ = about_box;
}

void TForm1::SetDialogs(WindowDialogs &dialogs)
{
    dialogs_ = &dialogs;
}

void TForm1::SetOutputFolder(const std::string &folder)
{
    output_folder_ = folder;
}

void TForm1::SetDocumentsFolder(const std::string &folder)
{
    documents_folder_ = folder;
}

int TForm1::TargetIndex() const
{
    for (size_t i = 0; i < Group1Items.size(); ++i) {
        if (SendMessageW(Group1Items[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    }
    return -1;
}

int TForm1::ModeIndex() const
{
    for (size_t i = 0; i < Group2Items.size(); ++i) {
        if (SendMessageW(Group2Items[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    }
    return -1;
}

int TForm1::SelectedIndex() const
{
    const LRESULT index = SendMessageW(Box, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void TForm1::ShowEntries()
{
    SendMessageW(Box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(Box, LB_RESETCONTENT, 0, 0);
    int widest = 0;
    const HDC device = GetDC(Box);
    const HGDIOBJ previous = SelectObject(device, reinterpret_cast<HGDIOBJ>(SendMessageW(Box, WM_GETFONT, 0, 0)));
    for (const std::string &entry : entries_) {
        const std::wstring text = WideFromUtf8(entry);
        SendMessageW(Box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE size = {};
        GetTextExtentPoint32W(device, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(device, previous);
    ReleaseDC(Box, device);
    // Long paths can be scrolled to, not cut off.
    SendMessageW(Box, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + Scaled(4)), 0);
    SendMessageW(Box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Box, nullptr, TRUE);
}

void TForm1::AddFiles(const std::vector<std::string> &paths)
{
    if (paths.empty())
        return;
    const int selected = SelectedIndex();
    const std::string selected_entry = selected < 0 ? std::string() : entries_[static_cast<size_t>(selected)];
    AddToFileList(entries_, paths);
    ShowEntries();
    if (selected >= 0) {
        const auto kept = std::find(entries_.begin(), entries_.end(), selected_entry);
        if (kept != entries_.end())
            SendMessageW(Box, LB_SETCURSEL, static_cast<WPARAM>(kept - entries_.begin()), 0);
    }
}

void TForm1::RemoveSelectedEntry()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    entries_.erase(entries_.begin() + index);
    SendMessageW(Box, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageW(Box, LB_SETCURSEL, static_cast<WPARAM>(SelectionAfterRemoval(index, static_cast<int>(entries_.size()))),
                 0);
}

// During a run every control of the window but Abort is dimmed; the labels
// only show.
void TForm1::SetRunControlsEnabled(bool enabled)
{
    for (HWND control : Controls()) {
        if (control != Button6 && control != Numero && control != Label1)
            EnableWindow(control, enabled);
    }
}

void TForm1::AddButtonClick()
{
    AddFiles(dialogs_->ChooseFiles(window_, OpenDialog1));
}

void TForm1::Button3Click()
{
    RemoveSelectedEntry();
}

void TForm1::Button4Click()
{
    if (dialogs_->AskYesNo(window_, "Clear the list?")) {
        entries_.clear();
        ShowEntries();
    }
}

void TForm1::Button1Click()
{
    if (about_box_ != nullptr)
        about_box_->ShowModal(window_);
}

// The Delete key removes the selected entry, with Shift or without.
void TForm1::BoxKeyDown(WPARAM key)
{
    if (key == VK_DELETE)
        RemoveSelectedEntry();
}

void TForm1::ConvertButtonClick()
{
    if (!run_ || entries_.empty())
        return;
    const int target = TargetIndex();
    const int mode = ModeIndex();
    if (target < 0 || mode < 0)
        return;
    const OutputFolder folder = ChooseOutputFolder(output_folder_, documents_folder_);
    RunSettings settings = SettingsFromChoices(target, mode, folder);
    settings.code_page = TextCodePage();

    SetRunControlsEnabled(false);
    input_polled_ = {};
    const RunReport report = run_->Run(entries_, settings, *this, AbortFlag);
    PaintCounter();
    if (!close_requested_)
        dialogs_->ShowMessage(window_, report.Succeeded() ? MessageKind::Information : MessageKind::Warning,
                              ClosingMessage(report, folder));
    SetRunControlsEnabled(true);
    SendMessageW(Box, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);

    // A close asked for during the run was held back until the run stopped.
    if (close_requested_) {
        close_requested_ = false;
        PostMessageW(window_, WM_CLOSE, 0, 0);
    }
}

void TForm1::Button6Click()
{
    AbortFlag = true;
}

void TForm1::FormClose()
{
    // The run holds references to the stores, so it goes first.
    run_.reset();
    OutputAaf.reset();
    OutputQck.reset();
    InputAaf.reset();
    InputQck.reset();
}

// Files and folders dropped from Explorer are added as chosen files are; a
// folder stands for the chart files inside it. Refused during a run.
void TForm1::FilesDropped(HDROP drop)
{
    std::vector<std::string> files;
    if (!running()) {
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
            const DWORD attributes = GetFileAttributesW(path.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES)
                files.push_back(Utf8FromWide(path));
        }
    }
    DragFinish(drop);
    AddFiles(files);
}

// The counter follows every fixed point; the window's text of Numero, which
// costs a trip through the window system, follows at the screen's pace and
// at the end of the run.
void TForm1::ShowCounter(int counter)
{
    counter_ = counter;
}

void TForm1::PaintCounter()
{
    const std::wstring text = std::to_wstring(counter_);
    if (text != numero_text_) {
        numero_text_ = text;
        SetWindowTextW(Numero, text.c_str());
    }
}

void TForm1::ProcessPendingEvents()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - input_polled_ < kInputPollInterval)
        return;
    input_polled_ = now;
    PaintCounter();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Ending the program: the run stops, and the loop sees the quit.
            PostQuitMessage(static_cast<int>(message.wParam));
            run_->RequestStop();
            return;
        }
        DispatchWindowMessage(message);
    }
}

void TForm1::SelectEntry(int index)
{
    SendMessageW(Box, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

LRESULT CALLBACK TForm1::BoxProcedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                      DWORD_PTR form)
{
    // The key goes on to the list as usual.
    if (message == WM_KEYDOWN)
        reinterpret_cast<TForm1 *>(form)->BoxKeyDown(wparam);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(box, BoxProcedure, kBoxSubclass);
    return DefSubclassProc(box, message, wparam, lparam);
}

LRESULT TForm1::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wparam) != BN_CLICKED)
            break;
        switch (LOWORD(wparam)) {
        case kAddButton: AddButtonClick(); return 0;
        case kButton3: Button3Click(); return 0;
        case kButton4: Button4Click(); return 0;
        case kButton1: Button1Click(); return 0;
        case kConvertButton: ConvertButtonClick(); return 0;
        case kButton6: Button6Click(); return 0;
        default: break;
        }
        break;
    case WM_DROPFILES:
        FilesDropped(reinterpret_cast<HDROP>(wparam));
        return 0;
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lparam);
        if (item.hwndItem != Label1)
            break;
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
        const HGDIOBJ previous = SelectObject(item.hDC, italic_font_);
        DrawWrappedText(item.hDC, WideFromUtf8(kLabel1Text), item.rcItem);
        SelectObject(item.hDC, previous);
        return TRUE;
    }
    case WM_CTLCOLORLISTBOX: {
        // The list: black text on white, whatever the colour scheme.
        const HDC device = reinterpret_cast<HDC>(wparam);
        SetTextColor(device, RGB(0, 0, 0));
        SetBkColor(device, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(list_background_);
    }
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wparam);
        const RECT *suggested = reinterpret_cast<const RECT *>(lparam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Layout();
        return 0;
    }
    case WM_CLOSE:
        if (running()) {
            // The run is inside its message processing and still uses the
            // stores: stop it, and close once it has returned.
            close_requested_ = true;
            run_->RequestStop();
            return 0;
        }
        FormClose();
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        // Closing the main window ends the program.
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        window_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}
