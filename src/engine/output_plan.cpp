/*
 * Rehearses the naming of a run without writing, and collects the claimed paths that already
 * exist. One OutputNames object lives through the whole rehearsal, so names that clash within the
 * list get the suffixes they would get in the run. A change to the run's order of claims has to be
 * made here too.
 */
#include "output_plan.h"

#include <algorithm>

#include "chart_files.h"
#include "engine.h"
#include "encodings.h"

std::vector<std::string> EarlierOutputsInTheWay(const std::vector<std::string> &list, const RunSettings &settings,
                                                int unit_number)
{
    std::vector<std::string> in_the_way;
    if (list.empty())
        return in_the_way;
    // Named as the run names them: with the same rules, in the same order.
    OutputNames names(list, EarlierOutputs::Replace);
    // Reserved ahead of the claims, so that no output is given the report's path.
    if (!settings.report_path.empty())
        names.Reserve(settings.report_path);
    const std::string extension = FormatOf(settings.target).extension;
    const auto claim = [&](const std::string &name) {
        ClaimedOutput output = names.Claim(settings.output_folder, name, extension);
        // A name that replaces nothing stays claimed all the same: two inputs called "a.aaf" in
        // different folders ask for "a" and then "a_2".
        if (output.replaces)
            in_the_way.push_back(std::move(output.path));
    };
    const std::string number = std::to_string(unit_number);
    if (settings.mode == Mode::AllInOne) {
        claim("alldata" + number);
        return in_the_way;
    }
    if (std::any_of(list.begin(), list.end(), IsChartFileEntry)) {
        claim("talmiron" + number);
        claim("morinus" + number);
    }
    for (const std::string &entry : list) {
        const std::string kind = LowerAscii(EntryExtension(entry));
        if (IsFolder(entry)) {
            claim(UnitNameOfFolder(entry));
            // Then the databases directly inside it, each its own output.
            FolderInputs inputs;
            // A folder that cannot be listed still counts with its own output, claimed above.
            if (ListFolder(entry, inputs))
                for (const FolderFile &database : inputs.databases)
                    claim(UnitNameOfInput(database.path));
        } else if (kind == ".aaf" || kind == ".qck") {
            claim(UnitNameOfInput(entry));
        }
    }
    return in_the_way;
}
