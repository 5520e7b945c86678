// The main window's handlers and its side of WindowView. Each stays thin:
// the list, the settings and the run live in the session, which knows
// nothing of windows.

#include "main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <stdexcept>

#include "about_box.h"
#include "chart_viewer.h"
#include "encodings.h"
#include "owner_window_procedure.h"
#include "resource_ids.h"
#include "user_texts.h"
#include "window_fonts.h"
#include "window_layout.h"

namespace {

// The code page of the texts: the system's ANSI code page where Kelmora
// knows it, else Central European.
int TextCodePage()
{
    const int system_page = static_cast<int>(GetACP());
    return CodePageUpperHalf(system_page) ? system_page : kDefaultCodePage;
}

constexpr wchar_t kWindowClass[] = L"KelmoraMainWindow";
constexpr UINT_PTR kFileListSubclass = 1;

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

MainWindow::MainWindow(const wchar_t *settings_key) : session_(*this, TextCodePage()), settings_(settings_key)
{
    // The session's stores come first: should one not get its memory, no
    // window is left behind that points at a window object never made.
    const INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon));
    RegisterOwnerWindowClass<MainWindow>(kWindowClass, icon);
    // A frame that can be resized and maximised; WM_GETMINMAXINFO keeps it
    // from being made smaller than the first size.
    window_ = CreateWindowExW(WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT, kWindowClass, L"Kelmora " KELMORA_VERSION_W,
                              WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    if (!window_)
        throw std::runtime_error(message_text::kWindowCannotBeCreated);
    dpi_ = GetDpiForWindow(window_);
    list_background_ = CreateSolidBrush(RGB(255, 255, 255));
    CreateControls();
    Layout();
    SetWindowSubclass(file_list, FileListProcedure, kFileListSubclass, reinterpret_cast<DWORD_PTR>(this));
    session_.SetProgramFolder(FolderOfProgram());
    session_.SetDocumentsFolder(DocumentsFolder());
    session_.Begin(settings_);
}

MainWindow::~MainWindow()
{
    if (window_)
        DestroyWindow(window_);
    for (HFONT font : {font_, italic_font_, bold_font_, convert_font_})
        DeleteObject(font);
    DeleteObject(list_background_);
}

void MainWindow::Show(int show_command)
{
    ShowWindow(window_, show_command);
    UpdateWindow(window_);
}

void MainWindow::SetAboutBox(AboutBox *about_box)
{
    about_box_ = about_box;
}

void MainWindow::SetDialogs(WindowDialogs &dialogs)
{
    dialogs_ = &dialogs;
}

namespace {

int CheckedItem(const HWND *items, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (SendMessageW(items[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int MainWindow::CheckedTarget() const
{
    return CheckedItem(target_items.data(), target_items.size());
}

int MainWindow::CheckedMode() const
{
    return CheckedItem(mode_items.data(), mode_items.size());
}

void MainWindow::OnCommand(int control)
{
    if (control >= kTargetItem && control < kTargetItem + static_cast<int>(target_items.size())) {
        session_.ChooseTarget(control - kTargetItem);
        return;
    }
    if (control >= kModeItem && control < kModeItem + static_cast<int>(mode_items.size())) {
        session_.ChooseMode(control - kModeItem);
        return;
    }
    switch (control) {
    case kAddFilesButton: OnAddFiles(); break;
    case kAddFolderButton: session_.AddFolder(); break;
    case kChangeFolderButton: session_.ChangeOutputFolder(); break;
    case kRemoveFileButton: session_.RemoveSelectedFile(); break;
    case kClearListButton: session_.ClearList(); break;
    case kOptionsButton: session_.EditOptions(); break;
    case kAboutButton: OnAbout(); break;
    case kConvertButton: session_.Convert(); break;
    case kAbortButton: session_.Abort(); break;
    default: break;
    }
}

void MainWindow::OnAddFiles()
{
    session_.AddFiles(dialogs_->ChooseFiles(window_, open_dialog));
}

void MainWindow::OnAbout()
{
    if (about_box_ != nullptr)
        about_box_->ShowModal(window_);
}

// The Delete key removes the selected entry, with Shift or without; Enter
// opens it in a chart viewer.
void MainWindow::OnFileListKeyDown(WPARAM key)
{
    if (key == VK_DELETE)
        session_.RemoveSelectedFile();
    else if (key == VK_RETURN)
        session_.ViewSelectedEntry();
}

// Files and folders dropped from Explorer are added as chosen files are; a
// folder stands for the chart files inside it. The session refuses them
// during a run.
void MainWindow::OnFilesDropped(HDROP drop)
{
    std::vector<std::string> files;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            files.push_back(Utf8FromWide(path));
    }
    DragFinish(drop);
    session_.DropFiles(files);
}

void MainWindow::ShowEntries(const std::vector<std::string> &entries)
{
    SendMessageW(file_list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(file_list, LB_RESETCONTENT, 0, 0);
    int widest = 0;
    const HDC device = GetDC(file_list);
    const HGDIOBJ previous =
        SelectObject(device, reinterpret_cast<HGDIOBJ>(SendMessageW(file_list, WM_GETFONT, 0, 0)));
    for (const std::string &entry : entries) {
        const std::wstring text = WideFromUtf8(entry);
        SendMessageW(file_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE size = {};
        GetTextExtentPoint32W(device, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(device, previous);
    ReleaseDC(file_list, device);
    // Long paths can be scrolled to, not cut off.
    SendMessageW(file_list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + Scaled(4)), 0);
    SendMessageW(file_list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(file_list, nullptr, TRUE);
}

void MainWindow::RemoveEntry(int index)
{
    SendMessageW(file_list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

int MainWindow::SelectedEntry() const
{
    const LRESULT index = SendMessageW(file_list, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void MainWindow::SelectEntry(int index)
{
    SendMessageW(file_list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// During a run only Abort takes clicks, at rest every control but Abort; the
// labels, the folder and the bar only show.
void MainWindow::ShowRunning(bool running)
{
    for (HWND control : Controls()) {
        if (control == chart_counter || control == chart_counter_label || control == talmiron_note ||
            control == output_folder_label || control == output_folder_field || control == progress_bar)
            continue;
        EnableWindow(control, control == abort_button ? running : !running);
    }
}

// Setting the text costs a trip through the window system; an unchanged
// count or share is not set again.
void MainWindow::ShowProgress(long long charts, int thousandths)
{
    const std::wstring text = WideFromUtf8(message_text::GroupedDigits(charts));
    if (text != counter_text_) {
        counter_text_ = text;
        SetWindowTextW(chart_counter, text.c_str());
    }
    if (thousandths != progress_shown_) {
        progress_shown_ = thousandths;
        SendMessageW(progress_bar, PBM_SETPOS, static_cast<WPARAM>(thousandths), 0);
    }
}

void MainWindow::ShowTalmironNote(bool shown)
{
    ShowWindow(talmiron_note, shown ? SW_SHOWNA : SW_HIDE);
}

void MainWindow::ShowOutputFolder(const std::string &folder)
{
    SetWindowTextW(output_folder_field, WideFromUtf8(folder).c_str());
}

bool MainWindow::ProcessInput()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Ending the program: the run stops, and the loop sees the quit.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        DispatchWindowMessage(message);
    }
    return true;
}

bool MainWindow::AskYesNo(const std::string &question)
{
    return dialogs_->AskYesNo(window_, question);
}

void MainWindow::ShowMessage(MessageKind kind, const std::string &text)
{
    dialogs_->ShowMessage(window_, kind, text);
}

std::string MainWindow::ChooseFolder(FolderPurpose purpose, const std::string &start)
{
    TFolderDialog dialog;
    dialog.title =
        WideFromUtf8(purpose == FolderPurpose::Input ? window_layout::kAddFolderTitle : window_layout::kOutputFolderTitle);
    dialog.initial_folder = start.empty() ? open_dialog.initial_folder : WideFromUtf8(start);
    const std::string chosen = dialogs_->ChooseFolder(window_, dialog);
    if (purpose == FolderPurpose::Input && !chosen.empty())
        open_dialog.initial_folder = WideFromUtf8(chosen);
    return chosen;
}

void MainWindow::OpenFolder(const std::string &folder)
{
    dialogs_->OpenFolder(window_, folder);
}

void MainWindow::Close()
{
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

void MainWindow::OpenChartViewer(const std::string &entry, const ListingSettings &settings)
{
    std::erase_if(chart_viewers_, [](const std::unique_ptr<ChartViewer> &viewer) { return !viewer->handle(); });
    chart_viewers_.push_back(std::make_unique<ChartViewer>(window_, entry, settings));
}

LRESULT CALLBACK MainWindow::FileListProcedure(HWND list, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                               DWORD_PTR owner)
{
    // Enter reaches the list instead of the dialog navigation, which would
    // take it for the default button.
    if (message == WM_GETDLGCODE && lparam != 0 && reinterpret_cast<const MSG *>(lparam)->message == WM_KEYDOWN &&
        reinterpret_cast<const MSG *>(lparam)->wParam == VK_RETURN)
        return DefSubclassProc(list, message, wparam, lparam) | DLGC_WANTMESSAGE;
    // The key goes on to the list as usual.
    if (message == WM_KEYDOWN)
        reinterpret_cast<MainWindow *>(owner)->OnFileListKeyDown(wparam);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(list, FileListProcedure, kFileListSubclass);
    return DefSubclassProc(list, message, wparam, lparam);
}

// Drawn by the window, word-wrapped as Windows wraps: Wine's own wrapping
// counts a line's last blank and would need a third line.
void MainWindow::DrawTalmironNote(const DRAWITEMSTRUCT &item)
{
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ previous = SelectObject(item.hDC, italic_font_);
    DrawWrappedText(item.hDC, WideFromUtf8(window_layout::kTalmironNote.caption), item.rcItem);
    SelectObject(item.hDC, previous);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wparam) == kFileList && HIWORD(wparam) == LBN_DBLCLK) {
            session_.ViewSelectedEntry();
            return 0;
        }
        if (HIWORD(wparam) != BN_CLICKED)
            break;
        OnCommand(LOWORD(wparam));
        return 0;
    case WM_DROPFILES:
        OnFilesDropped(reinterpret_cast<HDROP>(wparam));
        return 0;
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lparam);
        if (item.hwndItem != talmiron_note)
            break;
        DrawTalmironNote(item);
        return TRUE;
    }
    case WM_SIZE:
        if (wparam != SIZE_MINIMIZED)
            PlaceControls();
        return 0;
    case WM_GETMINMAXINFO:
        // No smaller than the first size at the window's dots per inch.
        reinterpret_cast<MINMAXINFO *>(lparam)->ptMinTrackSize =
            FrameAround(window_, Scaled(window_layout::kClientWidth), Scaled(window_layout::kClientHeight));
        return 0;
    case WM_CTLCOLORSTATIC:
        // The output folder, which cannot be typed into, on white as in the
        // Qt window; the labels as the system draws them.
        if (reinterpret_cast<HWND>(lparam) != output_folder_field)
            break;
        [[fallthrough]];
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
        // During a run the session stops it and closes the window after.
        if (session_.RequestClose())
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
