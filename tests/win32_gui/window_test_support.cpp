/*
 * Stands in for the user in window tests. ScriptedDialogs notes dialog requests as they arrive and
 * takes its answers from the front of lists filled beforehand, so answers must be queued in the
 * order the questions will come. Callbacks take over where an answer needs the dialog itself. The
 * free functions send clicks, keys and dropped files straight to a window, then read back its
 * text, place and font. Others give each process its own registry key, and write, count or list
 * files on disk.
 */
#include "window_test_support.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "files.h"
#include "numbered_charts.h"
#include "scratch_folder.h"
#include "encodings.h"

std::vector<std::string> ScriptedDialogs::ChooseFiles(HWND, TOpenDialog &dialog)
{
    ++dialogs_opened;
    // Only the latest request is kept here, while dialogs_opened counts them all. An empty queue
    // gives an empty list.
    open_dialog = dialog;
    if (file_choices.empty())
        return {};
    std::vector<std::string> chosen = file_choices.front();
    file_choices.erase(file_choices.begin());
    return chosen;
}

std::string ScriptedDialogs::ChooseFolder(HWND, const TFolderDialog &dialog)
{
    folder_dialogs.push_back(dialog);
    if (folder_choices.empty())
        return {};
    const std::string chosen = folder_choices.front();
    folder_choices.erase(folder_choices.begin());
    return chosen;
}

bool ScriptedDialogs::AskYesNo(HWND, const std::string &question)
{
    questions.push_back(question);
    // With no answer queued the reply is no, and the question is still on record.
    if (answers.empty())
        return false;
    const bool yes = answers.front();
    answers.erase(answers.begin());
    return yes;
}

void ScriptedDialogs::ShowMessage(HWND, MessageKind kind, const std::string &text)
{
    messages.push_back({kind, text});
    // The message is stored first, so the callback can already find it in messages.
    if (on_message)
        on_message();
}

// The callback runs before presses is looked at, so it can still queue the button for this very
// message. With no buttons or no queued press, when_closed is returned and presses stays as it
// was. A press is removed before it is matched, so a caption that matches no button is used up
// even though the call throws.
int ScriptedDialogs::AskChoice(HWND, const TChoiceMessage &message)
{
    choice_messages.push_back(message);
    if (on_message)
        on_message();
    if (message.buttons.empty() || presses.empty())
        return message.when_closed;
    const std::wstring pressed = presses.front();
    presses.erase(presses.begin());
    for (const auto &[id, caption] : message.buttons) {
        if (caption == pressed)
            return id;
    }
    throw std::runtime_error("no such button: " + Utf8FromWide(pressed));
}

std::string ScriptedDialogs::ChooseSavePath(HWND, const TSaveDialog &dialog)
{
    save_dialogs.push_back(dialog);
    if (save_paths.empty())
        return {};
    const std::string path = save_paths.front();
    save_paths.erase(save_paths.begin());
    return path;
}

bool ScriptedDialogs::EditOptions(HWND, OptionsDialog &dialog)
{
    // Without a handler this returns false and leaves the dialog untouched.
    return on_options && on_options(dialog);
}

void ScriptedDialogs::ShowFindings(HWND, FindingsDialog &dialog)
{
    if (on_findings)
        on_findings(dialog);
}

void ScriptedDialogs::OpenFolder(HWND, const std::string &folder)
{
    folders_opened.push_back(folder);
}

namespace {

// A key of this process's own: the test programs run side by side, and one
// must not see the folder another chose. It goes when the process ends.
class ProcessSettingsKey {
public:
    ProcessSettingsKey() : key_(L"Software\\Kelmora Tests\\" + std::to_wstring(GetCurrentProcessId())) {}
    ~ProcessSettingsKey() { Empty(); }
    // A copy's destructor would delete the registry key while the first object still used it.
    ProcessSettingsKey(const ProcessSettingsKey &) = delete;
    ProcessSettingsKey &operator=(const ProcessSettingsKey &) = delete;

    const wchar_t *key() const { return key_.c_str(); }
    void Empty() const { RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }

private:
    std::wstring key_;
};

}  // namespace

const wchar_t *ScratchSettingsKey(bool emptied)
{
    // Built on the first call and destroyed at normal process exit, so the returned pointer stays
    // good for the whole run.
    static const ProcessSettingsKey key;
    if (emptied)
        key.Empty();
    return key.key();
}

void Click(HWND button)
{
    SendMessageW(button, BM_CLICK, 0, 0);
}

void PressKey(HWND control, WPARAM key, bool shift)
{
    // The keyboard state is what a handler asking for Shift would see.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE before = keys[VK_SHIFT];
    // The high bit marks a key as held down. Only this entry changes, and its old value is put
    // back after both messages, so a later key press does not inherit Shift.
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(control, WM_KEYDOWN, key, 1);
    // Repeat count 1, with bits 30 and 31 set as Windows does for a key being released.
    SendMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    keys[VK_SHIFT] = before;
    SetKeyboardState(keys);
}

void ProcessMessages()
{
    MSG message;
    // Returns as soon as the queue is empty. A WM_QUIT is taken out and dropped, so the messages
    // behind it are still handled.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

namespace {

// DROPFILES, then the wide paths, each ended by a NUL, and one more NUL.
HGLOBAL DropData(const std::vector<std::string> &paths)
{
    std::wstring names;
    for (const std::string &path : paths)
        names += WideFromUtf8(path) + L'\0';
    names += L'\0';
    // For the paths "a" and "bc" names holds 6 characters: three letters, a NUL after each path
    // and the closing one. That is 12 bytes after the header.
    const size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GHND, size);
    auto *drop = static_cast<DROPFILES *>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char *>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
}

}  // namespace

// The window takes the handle and frees it with DragFinish.
void DropFiles(HWND window, const std::vector<std::string> &paths)
{
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(DropData(paths)), 0);
}

std::string WindowText(HWND control)
{
    // The extra place is for the NUL that GetWindowTextW writes; its result leaves the NUL out, so
    // the resize cuts it off.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(text);
}

RECT PlaceInClient(HWND control)
{
    RECT place = {};
    GetWindowRect(control, &place);
    // The rectangle is mapped as two points. The result then holds width and height in right and
    // bottom: corners (10,20) and (110,45) give {10, 20, 100, 25}.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT *>(&place), 2);
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

LOGFONTW FontOf(HWND control)
{
    // Stays all zero if the control reports no font of its own.
    LOGFONTW font = {};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    GetObjectW(handle, sizeof(font), &font);
    return font;
}

bool TextFits(HWND control)
{
    const std::wstring text = WideFromUtf8(WindowText(control));
    const HDC device = GetDC(control);
    // Widths and heights are measured in the control's font, which must be selected first; the old
    // one goes back before the device is released.
    const HGDIOBJ previous = SelectObject(device, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    auto width_of = [device](const std::wstring &piece) {
        SIZE size = {};
        GetTextExtentPoint32W(device, piece.c_str(), static_cast<int>(piece.size()), &size);
        return static_cast<int>(size.cx);
    };
    TEXTMETRICW metrics = {};
    GetTextMetricsW(device, &metrics);
    RECT client = {};
    GetClientRect(control, &client);
    int room = client.right;
    // A radio button's text starts beside its circle.
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    if (std::wstring(kind) == L"Button" && (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        room -= GetSystemMetrics(SM_CXMENUCHECK) + 3;
    // Lines broken at blanks as Windows breaks them; each must fit, and all
    // of them the height.
    bool fits = true;
    int lines = 0;
    std::wstring line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L' ', start);
        end = end == std::wstring::npos ? text.size() : end;
        const std::wstring word = text.substr(start, end - start);
        const std::wstring longer = line.empty() ? word : line + L' ' + word;
        if (!line.empty() && width_of(longer) > room) {
            fits = fits && width_of(line) <= room;
            ++lines;
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    fits = fits && width_of(line) <= room;
    ++lines;
    SelectObject(device, previous);
    ReleaseDC(control, device);
    return fits && lines * metrics.tmHeight <= client.bottom;
}

void WriteAafDatabase(const std::filesystem::path &path, int charts, const std::string &surname)
{
    WriteWholeFile(path, NumberedAafCharts(charts, surname));
}

void WriteQckDatabase(const std::filesystem::path &path, int charts, const std::string &surname)
{
    if (!SaveNumberedQckCharts(Utf8Path(path), charts, surname))
        throw std::runtime_error("cannot write " + Utf8Path(path));
}

int CountAafRecords(const std::filesystem::path &path)
{
    const std::string text = ReadWholeFile(path);
    int count = 0;
    // Counts each place the marker occurs, without checking the record around it.
    for (size_t at = text.find("#A93:"); at != std::string::npos; at = text.find("#A93:", at + 1))
        ++count;
    return count;
}

std::vector<std::string> FolderEntries(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(files::TextOfPath(entry.path().filename()));
    // Directory order is unspecified, so sorting gives tests a fixed list to compare. Subfolders
    // appear by name but are not entered.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Utf8Path(const std::filesystem::path &path)
{
    return files::TextOfPath(path);
}
