#pragma once
// What both windows show, as tables: the main window, the About box, the
// findings dialog and the Options dialog, each control's caption, hint and
// place in pixels of 96 dots per inch at its first size. Texts are UTF-8.

#include <iterator>
#include <string>

#include "window_session.h"

// ==========================================================================
// The main window
// ==========================================================================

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

// ==========================================================================
// The About box
// ==========================================================================

// The About box as both front ends draw it: its size, the panel with the
// picture, and each label's text, hint, place and face, in pixels of 96 dots
// per inch. Texts are UTF-8.

namespace about_layout {

inline constexpr char kTitle[] = "About";
inline constexpr int kClientWidth = 372;
inline constexpr int kClientHeight = 232;

// The sunken panel at the top; the picture and the OK button lie in it.
inline constexpr ControlPlace kPanel = {2, 2, 359, 141};
inline constexpr ControlPlace kPicture = {6, 5, 110, 130};
inline constexpr WindowControl kOkButton = {"OK", nullptr, {202, 115, 65, 21}};

// How a label is set: the program's name and credit lines centred in the
// panel; below it, in maroon, the format names, as wide as their text, with
// the programs that use the format as their hint, and the brace that joins
// the inputs, centred on its height.
enum class AboutFace { ProductName, Credit, ChartFileInput, FileInput, Output, Brace };

struct FontFace {
    const char *family;
    int pixels;
    bool bold;
};

constexpr FontFace FaceFont(AboutFace face)
{
    switch (face) {
    case AboutFace::ProductName: return {"Arial", 15, true};
    case AboutFace::Credit: return {"Arial", 12, false};
    case AboutFace::ChartFileInput: return {"Arial Narrow", 13, true};
    case AboutFace::FileInput: return {"Arial", 13, true};
    case AboutFace::Output: return {"Arial", 12, true};
    case AboutFace::Brace: return {"Arial", 77, false};
    }
    return {"Arial", 12, false};
}

// The version that follows a caption: the program's after its name, the
// time-zone data's after that credit line, cctz's after the licence note.
enum class AboutVersion { None, Program, TimeZoneData, Cctz };

struct AboutLabel {
    const char *name;      // the control's name
    const char *caption;   // followed by the version `version` names
    const char *hint;      // null: none
    ControlPlace place;
    bool in_panel;
    AboutFace face;
    AboutVersion version = AboutVersion::None;
};

inline constexpr AboutLabel kLabels[] = {
    {"product_name", "Kelmora", nullptr, {128, 4, 207, 34}, true, AboutFace::ProductName, AboutVersion::Program},
    {"description", "Chart database converter", nullptr, {128, 39, 207, 15}, true, AboutFace::Credit},
    {"authors", "Written by the Kelmora developers", nullptr, {128, 54, 207, 15}, true, AboutFace::Credit},
    // As wide as the panel beside the picture, for cctz's version.
    {"licence", "Free to use and pass on; cctz", nullptr, {116, 69, 231, 15}, true, AboutFace::Credit,
     AboutVersion::Cctz},
    {"zone_data", "Time-zone data", nullptr, {128, 84, 207, 15}, true, AboutFace::Credit,
     AboutVersion::TimeZoneData},
    // The notice the zone map's OpenStreetMap data asks for (ODbL).
    {"zone_map", "\u00a9 OpenStreetMap contributors", nullptr, {128, 99, 207, 15}, true, AboutFace::Credit},
    {"talmiron_input", "Talmiron", "Talmiron", {10, 145, 45, 16}, false, AboutFace::ChartFileInput},
    {"morinus_input", "Morinus", "Morinus chart files, or folders of them", {10, 165, 45, 16}, false,
     AboutFace::ChartFileInput},
    {"aaf_input", ".AAF", "MegaStar, AstroSys", {18, 186, 30, 16}, false, AboutFace::FileInput},
    {"qck_input", ".QCK", "Solar Fire, Kepler, Janus", {18, 207, 32, 16}, false, AboutFace::FileInput},
    {"input_brace", "}", nullptr, {60, 138, 31, 86}, false, AboutFace::Brace},
    {"aaf_output", ".AAF (MegaStar, AstroSys)", "MegaStar, AstroSys", {95, 146, 149, 15}, false, AboutFace::Output},
    {"qck_output", ".QCK (Solar Fire, Kepler, Janus)", "Solar Fire, Kepler, Janus", {95, 163, 177, 15}, false,
     AboutFace::Output},
    {"num_output", ".NUM (Numerology)", "Numerology", {95, 179, 108, 15}, false, AboutFace::Output},
    {"csv_output", ".CSV (Excel)", "Excel", {95, 196, 69, 15}, false, AboutFace::Output},
    {"hor_output", ".HOR (Morinus, Valens)", "Morinus", {95, 212, 130, 15}, false, AboutFace::Output},
};

}  // namespace about_layout

// ==========================================================================
// The About box's texts
// ==========================================================================

// The texts of the About box's labels as both windows show them: the
// caption of the layout table and the version it names. UTF-8.

std::string AboutCaption(const about_layout::AboutLabel &label);

// ==========================================================================
// The closing message and the findings dialog
// ==========================================================================

// What both front ends show of a run's closing and findings: the buttons of
// the closing message, the findings dialog with its table, its choice of
// kinds and its search, and the save dialog of the report; captions and
// places in pixels of 96 dots per inch at the dialog's first size, which is
// its smallest. Texts are UTF-8.

namespace findings_layout {

// The closing message's buttons, in their order, as far as it offers them.
inline constexpr char kOkButton[] = "OK";
inline constexpr char kOpenFolderButton[] = "Open folder";
inline constexpr char kDetailsButton[] = "Details...";
inline constexpr char kSaveReportButton[] = "Save report...";

// The findings dialog: the kinds shown and the search above a table of one
// row per chart and finding, the count of the rows shown, and Close.
inline constexpr char kTitle[] = "Findings";
inline constexpr int kClientWidth = 940;
inline constexpr int kClientHeight = 420;
inline constexpr WindowControl kShownLabel = {"Show:", nullptr, {8, 12, 36, 15}};
inline constexpr WindowControl kShownChoice = {"", "Which kinds of finding the table lists", {46, 8, 230, 21}};
inline constexpr WindowControl kSearchLabel = {"Search:", nullptr, {292, 12, 44, 15}};
inline constexpr WindowControl kSearchField = {
    "", "Only the findings with this text in one of their columns, in any letter case", {338, 8, 250, 21}};
inline constexpr WindowControl kTable = {"", nullptr, {8, 36, 924, 346}, kAtEveryEdge};
inline constexpr WindowControl kCountLabel = {"", nullptr, {8, 393, 400, 15}, kAtLeft | kAtBottom};
inline constexpr WindowControl kCloseButton = {"Close", nullptr, {857, 388, 75, 25}, kAtRight | kAtBottom};

// The items of the kind choice, in the order of FindingsShown.
inline constexpr const char *kShownItems[kFindingsShownCount] = {
    "All findings", "What the target could not keep", "Kept in another form", "Checks of doubtful data",
    "Zones", "Duplicates",
};

struct TableColumn {
    const char *caption;
    int width;
};

// The columns, in the order of the report's; at the first size they all fit
// the table beside its scroll bar. The last takes what the table grows by.
inline constexpr TableColumn kColumns[] = {
    {"Input", 140}, {"Record", 60}, {"Name", 150}, {"Field", 64}, {"Before", 130}, {"After", 130}, {"Finding", 226},
};
// What the table's frame and its vertical scroll bar take of its width.
inline constexpr int kTableChrome = 22;

// The save dialog of the report.
inline constexpr char kSaveTitle[] = "Save the report of the findings";
inline constexpr char kSaveFilterName[] = "CSV files (*.csv)";
inline constexpr char kSavePattern[] = "*.csv";
inline constexpr char kSaveExtension[] = "csv";

}  // namespace findings_layout

// ==========================================================================
// The Options dialog
// ==========================================================================

// The Options dialog as both front ends draw it: its size, each control's
// caption and place in pixels of 96 dots per inch, and the code pages it
// offers. Texts are UTF-8.

namespace options_layout {

inline constexpr char kTitle[] = "Options";
inline constexpr int kClientWidth = 320;
inline constexpr int kClientHeight = 186;

inline constexpr WindowControl kCodePageLabel = {"Code page of the texts:", nullptr, {12, 15, 130, 15}};
inline constexpr WindowControl kCodePageChoice = {
    "", "The Windows code page the names and places of the inputs are written in", {146, 11, 162, 21}};
inline constexpr WindowControl kSkipDuplicatesCheck = {
    "Leave out duplicate charts", "A chart written before into the same output is not written again",
    {12, 44, 296, 18}};
inline constexpr WindowControl kReportCheck = {
    "Save a report beside the outputs", "kelmora-findings.csv in the folder of the outputs, replaced by a later run",
    {12, 68, 296, 18}};
inline constexpr WindowControl kCheckZonesCheck = {
    "Check zones against the time-zone database",
    "Each chart's zone and daylight saving against the zones used at and near its place on its date",
    {12, 92, 296, 18}};
inline constexpr WindowControl kFixZonesCheck = {
    "Write flagged charts with the zone of their place",
    "A chart whose offset no zone near its place used gets the zone and daylight saving of its place",
    {12, 116, 296, 18}};
inline constexpr WindowControl kOkButton = {"OK", nullptr, {152, 150, 75, 25}};
inline constexpr WindowControl kCancelButton = {"Cancel", nullptr, {233, 150, 75, 25}};

struct CodePageItem {
    int code_page;
    const char *caption;
};

// The items of the code page choice, in their order.
inline constexpr CodePageItem kCodePageItems[] = {
    {1250, "1250 Central European"}, {1251, "1251 Cyrillic"}, {1252, "1252 Western European"},
    {1253, "1253 Greek"},            {1254, "1254 Turkish"},  {1257, "1257 Baltic"},
};

// The item of `code_page`, the first where the page is none of them.
constexpr int CodePageItemOf(int code_page)
{
    for (size_t i = 0; i < std::size(kCodePageItems); ++i) {
        if (kCodePageItems[i].code_page == code_page)
            return static_cast<int>(i);
    }
    return 0;
}

}  // namespace options_layout
