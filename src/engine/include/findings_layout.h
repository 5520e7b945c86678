#pragma once
// What both front ends show of a run's closing and findings: the buttons of
// the closing message, the findings dialog with its table, its choice of
// kinds and its search, and the save dialog of the report; captions and
// places in pixels of 96 dots per inch at the dialog's first size, which is
// its smallest. Texts are UTF-8.

#include "findings_table.h"
#include "window_layout.h"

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
