/*
 * Runs the system's modal dialogs for a window and hands their answers back as plain values. The
 * file and folder pickers return UTF-8 paths, and an empty result stands for cancelling and for
 * failure alike. The common dialogs and the task dialog take raw pointers, so the texts and button
 * lists behind them are built first and must live until the dialog closes. The open dialog also
 * writes the chosen folder back into the caller's structure. The Options and findings dialogs show
 * themselves; the call is just passed on.
 */
#include "window_dialogs.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shobjidl.h>

#include "findings_dialog.h"
#include "options_dialog.h"
#include "encodings.h"

namespace {

constexpr wchar_t kCaption[] = L"Kelmora";
// Room for the names of many files chosen at once.
constexpr size_t kChosenNamesRoom = 1 << 16;
// Room for the path of one file.
constexpr size_t kPathRoom = 1 << 15;

// The filters as the dialog takes them: pairs of texts, each ended by a NUL,
// and one more NUL after the last.
std::wstring FilterText(const TOpenDialog &dialog)
{
    std::wstring text;
    // One filter "Text" with "*.txt" becomes Text NUL *.txt NUL, and the NUL added at the end
    // closes the list. The NULs count as characters of the string, so it must be handed on whole
    // and not rebuilt from a bare pointer.
    for (const auto &[description, pattern] : dialog.filters) {
        text += description;
        text += L'\0';
        text += pattern;
        text += L'\0';
    }
    return text + L'\0';
}

// The dialog answers one file with its whole path, several with the folder
// followed by the names, all ended by NULs.
std::vector<std::wstring> ChosenPaths(const wchar_t *answer, std::wstring &folder)
{
    std::vector<std::wstring> parts;
    // An empty part marks the end of the list. "C:\in", "a.txt", "b.txt" yields the folder C:\in
    // and the paths C:\in\a.txt and C:\in\b.txt.
    for (const wchar_t *part = answer; *part; part += wcslen(part) + 1)
        parts.emplace_back(part);
    // A single part is already a whole path, so it is returned unchanged and only the folder is
    // cut from it: C:\in\a.txt leaves C:\in.
    if (parts.size() == 1) {
        const size_t slash = parts[0].find_last_of(L"\\/");
        folder = slash == std::wstring::npos ? std::wstring() : parts[0].substr(0, slash);
        return parts;
    }
    folder = parts.empty() ? std::wstring() : parts[0];
    std::vector<std::wstring> paths;
    for (size_t i = 1; i < parts.size(); ++i)
        paths.push_back(folder + L'\\' + parts[i]);
    return paths;
}

}  // namespace

std::vector<std::string> ModalWindowDialogs::ChooseFiles(HWND owner, TOpenDialog &dialog)
{
    // The dialog reads this buffer as the name to start with, so it must begin with a NUL to open
    // with none filled in.
    std::wstring names(kChosenNamesRoom, L'\0');
    const std::wstring filter = FilterText(dialog);
    OPENFILENAMEW settings = {};
    settings.lStructSize = sizeof(settings);
    settings.hwndOwner = owner;
    settings.lpstrFilter = filter.c_str();
    settings.nFilterIndex = static_cast<DWORD>(dialog.filter_index);
    settings.lpstrFile = names.data();
    settings.nMaxFile = static_cast<DWORD>(names.size());
    settings.lpstrInitialDir = dialog.initial_folder.empty() ? nullptr : dialog.initial_folder.c_str();
    settings.lpstrTitle = dialog.title.c_str();
    settings.lpstrDefExt = dialog.default_extension.c_str();
    settings.Flags = dialog.options;
    // Cancelling and failure both end here, with dialog.initial_folder left as it was.
    if (!GetOpenFileNameW(&settings))
        return {};
    std::vector<std::string> chosen;
    // ChosenPaths stores the folder in dialog.initial_folder, so showing the same structure again
    // starts where the user last chose.
    for (const std::wstring &path : ChosenPaths(names.c_str(), dialog.initial_folder))
        chosen.push_back(Utf8FromWide(path));
    return chosen;
}

// The Vista folder dialog: a file dialog that picks folders.
std::string ModalWindowDialogs::ChooseFolder(HWND owner, const TFolderDialog &dialog)
{
    // Needs COM initialised on this thread; without it the creation fails and the answer is empty,
    // as if cancelled.
    IFileOpenDialog *picker = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&picker))))
        return {};
    std::string chosen;
    DWORD options = 0;
    picker->GetOptions(&options);
    // Added to the default options rather than replacing them. FOS_FORCEFILESYSTEM keeps the
    // choice to items that have the file system path asked for below.
    picker->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    picker->SetTitle(dialog.title.c_str());
    IShellItem *start = nullptr;
    // A folder that cannot be resolved, such as one since deleted, is passed over and the dialog
    // picks its own start.
    if (!dialog.initial_folder.empty() &&
        SUCCEEDED(SHCreateItemFromParsingName(dialog.initial_folder.c_str(), nullptr, IID_PPV_ARGS(&start)))) {
        picker->SetFolder(start);
        start->Release();
    }
    IShellItem *result = nullptr;
    // Show reports cancelling as a failure code, so GetResult is asked only after a real choice.
    if (SUCCEEDED(picker->Show(owner)) && SUCCEEDED(picker->GetResult(&result))) {
        PWSTR path = nullptr;
        if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &path)))
            chosen = Utf8FromWide(path);
        // The path is the caller's to free; CoTaskMemFree accepts null, so this also covers a
        // failed GetDisplayName.
        CoTaskMemFree(path);
        result->Release();
    }
    picker->Release();
    return chosen;
}

bool ModalWindowDialogs::AskYesNo(HWND owner, const std::string &question)
{
    return MessageBoxW(owner, WideFromUtf8(question).c_str(), kCaption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void ModalWindowDialogs::ShowMessage(HWND owner, MessageKind kind, const std::string &text)
{
    const UINT icon = kind == MessageKind::Information ? MB_ICONINFORMATION : MB_ICONWARNING;
    MessageBoxW(owner, WideFromUtf8(text).c_str(), kCaption, MB_OK | icon);
}

// A task dialog: the one message of the system that takes buttons of its own
// captions.
int ModalWindowDialogs::AskChoice(HWND owner, const TChoiceMessage &message)
{
    std::vector<TASKDIALOG_BUTTON> buttons;
    // The buttons point into the captions of `message`, which is why the loop binds by reference:
    // a copied pair would leave a dangling pointer.
    for (const auto &[id, caption] : message.buttons)
        buttons.push_back({id, caption.c_str()});
    TASKDIALOGCONFIG config = {};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = kCaption;
    config.pszMainIcon = message.kind == MessageKind::Information ? TD_INFORMATION_ICON : TD_WARNING_ICON;
    config.pszContent = message.text.c_str();
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    config.nDefaultButton = message.default_button;
    int pressed = 0;
    // Escape and the close button arrive as IDCANCEL. A button given that identifier would
    // therefore also answer when_closed, as does a dialog that could not be shown.
    if (TaskDialogIndirect(&config, &pressed, nullptr, nullptr) != S_OK || pressed == IDCANCEL)
        return message.when_closed;
    return pressed;
}

std::string ModalWindowDialogs::ChooseSavePath(HWND owner, const TSaveDialog &dialog)
{
    std::wstring path = dialog.suggested;
    // The suggestion stays at the front as the starting name, and the rest is room for the answer.
    path.resize(kPathRoom, L'\0');
    const std::wstring filter = dialog.filter.first + L'\0' + dialog.filter.second + L'\0' + L'\0';
    OPENFILENAMEW settings = {};
    settings.lStructSize = sizeof(settings);
    settings.hwndOwner = owner;
    settings.lpstrFilter = filter.c_str();
    settings.nFilterIndex = 1;
    settings.lpstrFile = path.data();
    settings.nMaxFile = static_cast<DWORD>(path.size());
    settings.lpstrTitle = dialog.title.c_str();
    settings.lpstrDefExt = dialog.default_extension.c_str();
    settings.Flags = dialog.options;
    if (!GetSaveFileNameW(&settings))
        return {};
    // Reading up to the first NUL drops the padding, which converting the whole string would carry
    // along.
    return Utf8FromWide(path.c_str());
}

bool ModalWindowDialogs::EditOptions(HWND owner, OptionsDialog &dialog)
{
    return dialog.ShowModal(owner);
}

void ModalWindowDialogs::ShowFindings(HWND owner, FindingsDialog &dialog)
{
    dialog.ShowModal(owner);
}

void ModalWindowDialogs::OpenFolder(HWND owner, const std::string &folder)
{
    ShellExecuteW(owner, L"open", WideFromUtf8(folder).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
