#pragma once
// The main window as both front ends draw it: each control's caption, hint
// and place, in pixels of 96 dots per inch, and the texts the window shows.
// Texts are UTF-8.

struct ControlPlace {
    int left;
    int top;
    int width;
    int height;
};

struct WindowControl {
    const char *caption;   // "" where the control shows none
    const char *hint;      // the tooltip, or null
    ControlPlace place;
};

namespace window_layout {

inline constexpr int kClientWidth = 700;
inline constexpr int kClientHeight = 405;
inline constexpr int kListItemHeight = 15;
// Arial, in pixels: every control, and the Convert button's larger face.
inline constexpr int kFontPixels = 12;
inline constexpr int kConvertFontPixels = 13;

inline constexpr WindowControl kAddFilesButton = {"Add files...", "Select files to convert", {14, 4, 116, 25}};
inline constexpr WindowControl kRemoveFileButton = {
    "Remove file from list", "remove the selected file from the list", {166, 4, 141, 25}};
inline constexpr WindowControl kClearListButton = {"Clear the list", nullptr, {343, 4, 104, 25}};
inline constexpr WindowControl kOptionsButton = {"Options...", nullptr, {461, 4, 81, 25}};
inline constexpr WindowControl kAboutButton = {"About...", nullptr, {557, 4, 81, 25}};
inline constexpr WindowControl kFileList = {"", nullptr, {5, 33, 691, 255}};
inline constexpr WindowControl kTargetGroup = {"Target database", nullptr, {8, 290, 208, 109}};
inline constexpr WindowControl kModeGroup = {"", nullptr, {233, 291, 175, 58}};
inline constexpr WindowControl kChartCounter = {"0", nullptr, {424, 311, 87, 15}};
inline constexpr WindowControl kConvertButton = {
    ">> Convert! >>", "The converted files are created in the program's folder", {541, 302, 121, 33}};
inline constexpr WindowControl kTalmironNote = {
    "The Talmiron chart files will be converted into one database!", nullptr, {237, 364, 167, 30}};
inline constexpr WindowControl kAbortButton = {"Abort", nullptr, {561, 356, 82, 24}};

// The items of the mode group, in the order of Mode; those of the target
// group are the captions of kTargetFormats.
inline constexpr const char *kModeItems[] = {"Convert to separate files", "All into one database"};

inline constexpr char kOpenDialogTitle[] = "Add files";

}  // namespace window_layout
