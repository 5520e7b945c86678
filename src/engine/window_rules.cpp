/*
 * Turns list positions, chosen items and a run's report into plain values and text, without
 * touching a window.
 */
#include "window_rules.h"

#include <algorithm>

int SelectionAfterRemoval(int removed, int remaining)
{
    if (removed < 0 || remaining <= 0)
        return -1;
    // Removing entry 4 of five leaves four, so min(4, 3) selects 3.
    return std::min(removed, remaining - 1);
}

RunSettings SettingsFromChoices(int target_item, int mode_item, const OutputFolder &folder)
{
    RunSettings settings;
    // The index is cast directly, so items must follow Target's numbering.
    settings.target = static_cast<Target>(target_item);
    settings.mode = mode_item == 0 ? Mode::SeparateFiles : Mode::AllInOne;
    settings.output_folder = folder.path;
    return settings;
}

std::string ClosingMessage(const RunReport &report, const OutputFolder &folder)
{
    std::string message = FinalMessage(report);
    if (folder.in_documents)
        message += '\n' + OutputFolderLine(folder);
    return message;
}
