#pragma once
// The choices of the windows' Options dialog, what they make of a window
// run's settings, and how a window keeps them, with its output folder,
// between sessions.

#include <optional>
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

// The report's name in the output folder; a later run replaces it.
inline constexpr char kReportFileName[] = "kelmora-findings.csv";

// The settings of a window run into `output_folder` under `options`. A window
// keeps every finding, for the closing message's details and report, and
// replaces an earlier run's output only when asked to.
RunSettings WindowRunSettings(const WindowOptions &options, Target target, Mode mode,
                              const std::string &output_folder);

// How a chart viewer reads its input under `options`.
ListingSettings ViewerSettings(const WindowOptions &options);

// The two zone choices of the dialog after the user changed one of them:
// writing flagged charts with the zone of their place checks zones, so
// ticking it ticks the check, and unticking the check unticks it.
enum class ZoneChoice { CheckZones, FixZones };
WindowOptions FollowingZoneChoice(WindowOptions options, ZoneChoice changed);

// Where a window keeps what it remembers between sessions: QSettings on
// Linux, the registry under HKEY_CURRENT_USER on Windows. Values are UTF-8
// texts, paths among them.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Nothing when the value was never written.
    virtual std::optional<std::string> Read(const char *name) const = 0;
    virtual void Write(const char *name, const std::string &value) = 0;
};

// The value names, as the registry and the uninstaller read them.
namespace setting_names {
inline constexpr char kOutputFolder[] = "OutputFolder";
inline constexpr char kCodePage[] = "CodePage";
inline constexpr char kSkipDuplicates[] = "SkipDuplicates";
inline constexpr char kReportBesideOutputs[] = "ReportBesideOutputs";
inline constexpr char kCheckZones[] = "CheckZones";
inline constexpr char kFixZones[] = "FixZones";
}  // namespace setting_names

// The options `store` remembers; `defaults` for those it does not, or holds
// in a form this program never wrote.
WindowOptions RememberedOptions(const SettingsStore &store, const WindowOptions &defaults);
void RememberOptions(SettingsStore &store, const WindowOptions &options);
