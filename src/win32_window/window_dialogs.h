#pragma once
// The modal conversations of the main window: the open, folder and save
// dialogs, the message boxes, the Options and the findings dialog, and
// Explorer opened on the output folder. The window asks through this
// interface so that tests can answer in place of a person.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "window_session.h"

// How the open dialog is set up: what the common Open dialog is shown with.
struct TOpenDialog {
    std::wstring title;
    std::wstring default_extension;
    // Description and pattern of each filter, in order; the first is chosen.
    std::vector<std::pair<std::wstring, std::wstring>> filters;
    int filter_index = 1;   // 1 for the first, as the dialog counts
    std::wstring initial_folder;
    DWORD options = 0;      // OFN_ flags
};

// How the save dialog is set up: what the common Save dialog is shown with.
struct TSaveDialog {
    std::wstring title;
    std::wstring default_extension;
    std::pair<std::wstring, std::wstring> filter;   // description and pattern
    std::wstring suggested;                          // the path it starts at
    DWORD options = 0;                               // OFN_ flags
};

// How the folder dialog is set up.
struct TFolderDialog {
    std::wstring title;
    std::wstring initial_folder;   // empty: the dialog's own choice
};

// A message with buttons of its own captions.
struct TChoiceMessage {
    MessageKind kind = MessageKind::Information;
    std::wstring text;
    // Each button's identifier and caption, in order.
    std::vector<std::pair<int, std::wstring>> buttons;
    // The button Enter presses, and the answer when the message is closed
    // otherwise (Escape, its close button).
    int default_button = IDOK;
    int when_closed = IDOK;
};

class FindingsDialog;
class OptionsDialog;

class WindowDialogs {
public:
    virtual ~WindowDialogs() = default;
    // Shows the open dialog; the chosen files as UTF-8 paths, empty when
    // cancelled. The folder they were chosen in is left in `dialog`.
    virtual std::vector<std::string> ChooseFiles(HWND owner, TOpenDialog &dialog) = 0;
    // The folder chosen as UTF-8, empty when cancelled.
    virtual std::string ChooseFolder(HWND owner, const TFolderDialog &dialog) = 0;
    // A warning with the buttons Yes and No; true only for Yes.
    virtual bool AskYesNo(HWND owner, const std::string &question) = 0;
    // A message with a single OK button.
    virtual void ShowMessage(HWND owner, MessageKind kind, const std::string &text) = 0;
    // The identifier of the button pressed.
    virtual int AskChoice(HWND owner, const TChoiceMessage &message) = 0;
    // The path chosen as UTF-8, empty when cancelled.
    virtual std::string ChooseSavePath(HWND owner, const TSaveDialog &dialog) = 0;
    // Shows the Options dialog; true for OK.
    virtual bool EditOptions(HWND owner, OptionsDialog &dialog) = 0;
    virtual void ShowFindings(HWND owner, FindingsDialog &dialog) = 0;
    // Explorer on `folder` (UTF-8).
    virtual void OpenFolder(HWND owner, const std::string &folder) = 0;
};

// The real dialogs, shown modally to the user.
class ModalWindowDialogs : public WindowDialogs {
public:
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
