#include "window_options.h"

#include "output_names.h"

RunSettings WindowRunSettings(const WindowOptions &options, Target target, Mode mode,
                              const std::string &output_folder)
{
    RunSettings settings;
    settings.target = target;
    settings.mode = mode;
    settings.output_folder = output_folder;
    settings.code_page = options.code_page;
    settings.skip_duplicates = options.skip_duplicates;
    settings.zone_checking = options.fix_zones     ? ZoneChecking::Fix
                             : options.check_zones ? ZoneChecking::Check
                                                   : ZoneChecking::Off;
    settings.keep_findings = true;
    if (options.report_beside_outputs)
        settings.report_path = JoinOutputPath(output_folder, kReportFileName);
    return settings;
}

ListingSettings ViewerSettings(const WindowOptions &options)
{
    return {options.code_page, options.check_zones || options.fix_zones};
}
