#pragma once
// The main window as both front ends draw it: each control's caption, hint
// and place, in pixels of 96 dots per inch at the window's first size, the
// edges it keeps to when the window is resized, and the texts the window
// shows. Texts are UTF-8.

struct ControlPlace {
    int left;
    int top;
    int width;
    int height;
};

// The edges of the window a control keeps its distance to as the window
// grows: at the left and the right it stretches, at the right alone it moves.
enum Anchors : unsigned { kAtLeft = 1, kAtTop = 2, kAtRight = 4, kAtBottom = 8 };
inline constexpr unsigned kAtTopLeft = kAtLeft | kAtTop;
inline constexpr unsigned kAtEveryEdge = kAtLeft | kAtTop | kAtRight | kAtBottom;

struct WindowControl {
    const char *caption;   // "" where the control shows none
    const char *hint;      // the tooltip, or null
    ControlPlace place;
    unsigned anchors = kAtTopLeft;
};

// Where `place`, laid out for a client area of `base_width` x `base_height`,
// lies in one of `width` x `height`.
constexpr ControlPlace PlaceIn(const ControlPlace &place, unsigned anchors, int base_width, int base_height,
                               int width, int height)
{
    const int wider = width - base_width;
    const int taller = height - base_height;
    ControlPlace moved = place;
    if (anchors & kAtRight) {
        if (anchors & kAtLeft)
            moved.width += wider;
        else
            moved.left += wider;
    }
    if (anchors & kAtBottom) {
        if (anchors & kAtTop)
            moved.height += taller;
        else
            moved.top += taller;
    }
    return moved;
}

namespace window_layout {

// The first size, which is also the smallest.
inline constexpr int kClientWidth = 700;
inline constexpr int kClientHeight = 437;
inline constexpr int kListItemHeight = 15;
// Arial, in pixels: every control, and the Convert button's larger face.
inline constexpr int kFontPixels = 12;
inline constexpr int kConvertFontPixels = 13;

// The buttons along the top; Options and About keep to the right.
inline constexpr WindowControl kAddFilesButton = {"Add files...", "Select files to convert", {8, 4, 96, 25}};
inline constexpr WindowControl kAddFolderButton = {
    "Add folder...", "Select a folder of chart files to convert", {108, 4, 96, 25}};
inline constexpr WindowControl kRemoveFileButton = {
    "Remove file from list", "remove the selected file from the list", {216, 4, 141, 25}};
inline constexpr WindowControl kClearListButton = {"Clear the list", nullptr, {363, 4, 104, 25}};
inline constexpr WindowControl kOptionsButton = {"Options...", nullptr, {521, 4, 81, 25}, kAtRight | kAtTop};
inline constexpr WindowControl kAboutButton = {"About...", nullptr, {611, 4, 81, 25}, kAtRight | kAtTop};
// The list takes what the window grows by.
inline constexpr WindowControl kFileList = {"", nullptr, {5, 33, 690, 252}, kAtEveryEdge};
// The row of the output folder under the list.
inline constexpr WindowControl kOutputFolderLabel = {"Output folder:", nullptr, {8, 294, 74, 15}, kAtLeft | kAtBottom};
inline constexpr WindowControl kOutputFolderField = {
    "", "The folder the converted files are written into", {84, 290, 521, 22}, kAtLeft | kAtRight | kAtBottom};
inline constexpr WindowControl kChangeFolderButton = {
    "Change...", "Choose the folder the converted files are written into", {611, 289, 81, 24},
    kAtRight | kAtBottom};
// The choices at the bottom left, the run's controls at the bottom right.
inline constexpr WindowControl kTargetGroup = {"Target database", nullptr, {8, 320, 208, 109}, kAtLeft | kAtBottom};
inline constexpr WindowControl kModeGroup = {"", nullptr, {233, 321, 175, 58}, kAtLeft | kAtBottom};
inline constexpr WindowControl kTalmironNote = {
    "The Talmiron chart files will be converted into one database!", nullptr, {237, 394, 167, 30},
    kAtLeft | kAtBottom};
inline constexpr WindowControl kChartCounterLabel = {
    "Charts converted:", nullptr, {424, 329, 100, 15}, kAtRight | kAtBottom};
inline constexpr WindowControl kChartCounter = {"0", nullptr, {524, 329, 60, 15}, kAtRight | kAtBottom};
inline constexpr WindowControl kProgressBar = {
    "", "How much of the listed files has been read", {590, 328, 102, 17}, kAtRight | kAtBottom};
inline constexpr WindowControl kConvertButton = {
    ">> Convert! >>", "The converted files are created in the output folder", {424, 357, 150, 33},
    kAtRight | kAtBottom};
inline constexpr WindowControl kAbortButton = {"Abort", nullptr, {598, 361, 94, 25}, kAtRight | kAtBottom};

// The progress bar counts in thousandths of the run.
inline constexpr int kProgressSteps = 1000;

// The items of the mode group, in the order of Mode; those of the target
// group are the captions of kTargetFormats.
inline constexpr const char *kModeItems[] = {"Convert to separate files", "All into one database"};

inline constexpr char kOpenDialogTitle[] = "Add files";

// The open dialog's filters, in order, the first chosen: a description and
// the extensions it shows, none for all files.
struct FileFilter {
    const char *description;
    const char *extensions[3];
};
inline constexpr FileFilter kOpenDialogFilters[] = {
    {"Astro databases (aaf, qck, hor)", {"aaf", "qck", "hor"}},
    {"AAF files (AAF)", {"aaf"}},
    {"QCK files (Solar Fire, QCK)", {"qck"}},
    {"Talmiron and Morinus chart files (HOR)", {"hor"}},
    {"All files (*.*)", {}},
};

// The folder dialogs of "Add folder..." and of "Change...".
inline constexpr char kAddFolderTitle[] = "Add a folder of chart files";
inline constexpr char kOutputFolderTitle[] = "Output folder";

// The buttons of the question before an earlier run's outputs are replaced,
// in the order of EarlierOutputsChoice.
inline constexpr const char *kEarlierOutputsButtons[] = {"Replace", "Keep both", "Cancel"};

}  // namespace window_layout
