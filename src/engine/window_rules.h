#pragma once
// The rules both windows follow, the Qt one and the Win32 one, kept here so
// that they hold alike wherever Kelmora runs.

#include <string>

#include "conversion_run.h"
#include "output_folder.h"

// The entry selected once entry `removed` has been deleted from a list that
// now holds `remaining` entries: the one now at the same place, or the new
// last one; -1 when nothing was selected or the list is empty.
int SelectionAfterRemoval(int removed, int remaining);

// The settings of a run from the chosen items of the target and the mode
// groups: any mode item but the first means all in one database.
RunSettings SettingsFromChoices(int target_item, int mode_item, const OutputFolder &folder);

// The text of the message that closes a run, with the line that names the
// documents sub-folder when the outputs went there.
std::string ClosingMessage(const RunReport &report, const OutputFolder &folder);
