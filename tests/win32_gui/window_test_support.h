#pragma once
// Helpers of the Win32 window tests: dialogs answered by the test, clicks
// and keys sent as messages, and small chart databases written at run time.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "window_dialogs.h"

// Answers the window's dialogs from queues and records what was shown.
class ScriptedDialogs : public WindowDialogs {
public:
    struct Message {
        MessageKind kind;
        std::string text;
    };

    std::vector<std::vector<std::string>> file_choices;   // one per open dialog; empty means cancel
    std::vector<std::string> folder_choices;              // one per folder dialog; none or empty means cancel
    std::vector<TFolderDialog> folder_dialogs;            // as each folder dialog was set up
    std::vector<std::string> folders_opened;              // in Explorer
    TOpenDialog open_dialog;                              // as the last open dialog was set up
    std::vector<bool> answers;                            // one per question; true is Yes
    std::vector<std::string> questions;
    std::vector<Message> messages;
    int dialogs_opened = 0;
    // Called as a message is shown, one with buttons of its own too, while
    // the window waits for it.
    std::function<void()> on_message;
    // The messages with buttons of their own, and the captions of the
    // buttons pressed in turn (none left: closed, the message's answer then).
    std::vector<TChoiceMessage> choice_messages;
    std::vector<std::wstring> presses;
    // The save dialogs as set up, and the paths chosen in turn (none left:
    // cancelled).
    std::vector<TSaveDialog> save_dialogs;
    std::vector<std::string> save_paths;
    // The Options and findings dialogs as the window prepared them; each
    // answers for the user, Cancel when missing.
    std::function<bool(OptionsDialog &)> on_options;
    std::function<void(FindingsDialog &)> on_findings;

    std::vector<std::string> ChooseFiles(HWND owner, TOpenDialog &dialog) override;
    std::string ChooseFolder(HWND owner, const TFolderDialog &dialog) override;
    bool AskYesNo(HWND owner, const std::string &question) override;
    void ShowMessage(HWND owner, MessageKind kind, const std::string &text) override;
    int AskChoice(HWND owner, const TChoiceMessage &message) override;
    std::string ChooseSavePath(HWND owner, const TSaveDialog &dialog) override;
    bool EditOptions(HWND owner, OptionsDialog &dialog) override;
    void ShowFindings(HWND owner, FindingsDialog &dialog) override;
    void OpenFolder(HWND owner, const std::string &folder) override;
};

// The registry key of the windows the tests make, emptied unless asked not
// to: a test neither reads nor changes the user's settings.
const wchar_t *ScratchSettingsKey(bool emptied = true);

// A click on a button, as the mouse gives it.
void Click(HWND button);
// A key pressed and released in a control, with Shift held when `shift`.
void PressKey(HWND control, WPARAM key, bool shift = false);
// Handles every message waiting for this thread. A quit message left by a
// window closed earlier is dropped.
void ProcessMessages();
// Drops files on a window as Explorer does.
void DropFiles(HWND window, const std::vector<std::string> &paths);

std::string WindowText(HWND control);
// A control's place in its window's client area: left, top, width, height.
RECT PlaceInClient(HWND control);
// The pixel height of the characters of a control's font (its LOGFONT).
LOGFONTW FontOf(HWND control);
// Whether the control's text fits its width in its own font.
bool TextFits(HWND control);

// An AAF database of `charts` charts whose surnames start with `surname`.
void WriteAafDatabase(const std::filesystem::path &path, int charts, const std::string &surname);
// A QCK database of `charts` charts written by the QCK store.
void WriteQckDatabase(const std::filesystem::path &path, int charts, const std::string &surname);
// How many "#A93:" records an AAF file holds.
int CountAafRecords(const std::filesystem::path &path);
// The names in a folder, sorted, as UTF-8.
std::vector<std::string> FolderEntries(const std::filesystem::path &folder);
// A path as the program takes it: UTF-8.
std::string Utf8Path(const std::filesystem::path &path);
