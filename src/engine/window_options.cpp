/*
 * Turns the choices of the Options dialog into settings for a run and for the chart viewer, and
 * keeps them as text in a settings store. FollowingZoneChoice holds the two zone flags to one
 * rule, that fixing includes checking. RememberedOptions ends with it, because the store may hold
 * flags that contradict each other.
 */
#include "window_session.h"

#include <iterator>

#include "window_layout.h"
#include "engine.h"

RunSettings WindowRunSettings(const WindowOptions &options, Target target, Mode mode,
                              const std::string &output_folder)
{
    RunSettings settings;
    settings.target = target;
    settings.mode = mode;
    settings.output_folder = output_folder;
    settings.code_page = options.code_page;
    settings.skip_duplicates = options.skip_duplicates;
    // Fixing is tested first because both flags are set when zones are fixed; the other order
    // would turn Fix into Check.
    settings.zone_checking = options.fix_zones     ? ZoneChecking::Fix
                             : options.check_zones ? ZoneChecking::Check
                                                   : ZoneChecking::Off;
    settings.keep_findings = true;
    if (options.report_beside_outputs)
        settings.report_path = JoinOutputPath(output_folder, kReportFileName);
    // The setting that replaces nothing is the starting point; the session changes it to Replace
    // only when that is the answer to its question.
    settings.earlier_outputs = EarlierOutputs::KeepBoth;
    return settings;
}

ListingSettings ViewerSettings(const WindowOptions &options)
{
    return {options.code_page, options.check_zones || options.fix_zones};
}

WindowOptions FollowingZoneChoice(WindowOptions options, ZoneChoice changed)
{
    // The flag just changed wins and the other follows. From fixing on and checking off, a change
    // of FixZones turns both on, a change of CheckZones turns both off.
    if (changed == ZoneChoice::FixZones && options.fix_zones)
        options.check_zones = true;
    if (changed == ZoneChoice::CheckZones && !options.check_zones)
        options.fix_zones = false;
    return options;
}

namespace {

void ReadFlag(const SettingsStore &store, const char *name, bool &flag)
{
    const std::optional<std::string> value = store.Read(name);
    // A missing value or any other text leaves the flag as the caller set it, which is how the
    // defaults survive.
    if (value == "1" || value == "0")
        flag = *value == "1";
}

void WriteFlag(SettingsStore &store, const char *name, bool flag)
{
    store.Write(name, flag ? "1" : "0");
}

}  // namespace

WindowOptions RememberedOptions(const SettingsStore &store, const WindowOptions &defaults)
{
    WindowOptions options = defaults;
    if (const std::optional<std::string> page = store.Read(setting_names::kCodePage)) {
        for (const options_layout::CodePageItem &item : options_layout::kCodePageItems) {
            // Compared as text with the pages on offer, so a stored value that is none of them
            // keeps the default and no number has to be parsed.
            if (*page == std::to_string(item.code_page))
                options.code_page = item.code_page;
        }
    }
    ReadFlag(store, setting_names::kSkipDuplicates, options.skip_duplicates);
    ReadFlag(store, setting_names::kReportBesideOutputs, options.report_beside_outputs);
    ReadFlag(store, setting_names::kCheckZones, options.check_zones);
    ReadFlag(store, setting_names::kFixZones, options.fix_zones);
    // A stored "0" for checking and "1" for fixing come back as both on.
    return FollowingZoneChoice(options, ZoneChoice::FixZones);
}

void RememberOptions(SettingsStore &store, const WindowOptions &options)
{
    // Plain decimal text, the form RememberedOptions compares with.
    store.Write(setting_names::kCodePage, std::to_string(options.code_page));
    WriteFlag(store, setting_names::kSkipDuplicates, options.skip_duplicates);
    WriteFlag(store, setting_names::kReportBesideOutputs, options.report_beside_outputs);
    WriteFlag(store, setting_names::kCheckZones, options.check_zones);
    WriteFlag(store, setting_names::kFixZones, options.fix_zones);
}
