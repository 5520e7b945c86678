#pragma once
// What both front ends show of a run's findings: the buttons of the closing
// message, the findings dialog with its table, and the save dialog of the
// report; captions and places in pixels of 96 dots per inch. Texts are UTF-8.

#include "window_layout.h"

namespace findings_layout {

// The closing message's buttons when the run has findings, in their order.
inline constexpr char kOkButton[] = "OK";
inline constexpr char kDetailsButton[] = "Details...";
inline constexpr char kSaveReportButton[] = "Save report...";

// The findings dialog: a table of one row per chart and finding, and Close.
inline constexpr char kTitle[] = "Findings";
inline constexpr int kClientWidth = 860;
inline constexpr int kClientHeight = 380;
inline constexpr ControlPlace kTable = {8, 8, 844, 329};
inline constexpr WindowControl kCloseButton = {"Close", nullptr, {777, 346, 75, 25}};

struct TableColumn {
    const char *caption;
    int width;
};

// The columns, in the order of the report's.
inline constexpr TableColumn kColumns[] = {
    {"Input", 150}, {"Record", 52}, {"Name", 140}, {"Field", 70}, {"Before", 110}, {"After", 110}, {"Finding", 300},
};

// The save dialog of the report.
inline constexpr char kSaveTitle[] = "Save the report of the findings";
inline constexpr char kSaveFilterName[] = "CSV files (*.csv)";
inline constexpr char kSavePattern[] = "*.csv";
inline constexpr char kSaveExtension[] = "csv";

}  // namespace findings_layout
