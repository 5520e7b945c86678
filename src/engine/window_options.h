#pragma once
// The choices of the windows' Options dialog, which last as long as the
// window, and what they make of a window run's settings.

#include <string>

#include "chart_listing.h"
#include "code_page.h"
#include "conversion_run.h"

struct WindowOptions {
    int code_page = kDefaultCodePage;   // of the texts of the inputs
    bool skip_duplicates = false;
    // The run writes the report of its findings into the output folder.
    bool report_beside_outputs = false;
    // Zones checked against the time-zone database, in runs and viewers;
    // fixing zones checks them too.
    bool check_zones = false;
    bool fix_zones = false;
};

// The report's name in the output folder; a later run replaces it, as it
// replaces outputs of the same name.
inline constexpr char kReportFileName[] = "kelmora-findings.csv";

// The settings of a window run into `output_folder` under `options`. A window
// keeps every finding, for the closing message's details and report.
RunSettings WindowRunSettings(const WindowOptions &options, Target target, Mode mode,
                              const std::string &output_folder);

// How a chart viewer reads its input under `options`.
ListingSettings ViewerSettings(const WindowOptions &options);
