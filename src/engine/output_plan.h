#pragma once
// The outputs a run is going to write, known before it starts, so that a
// window can ask before any of an earlier run's is replaced.

#include <string>
#include <vector>

#include "engine.h"

// The outputs of earlier runs that a run of `list` under `settings`, its
// unit number `unit_number`, would replace, in the order the run comes to
// them. Chart files are not read for it: their units, Talmiron and Morinus,
// are both counted wherever the list holds one.
std::vector<std::string> EarlierOutputsInTheWay(const std::vector<std::string> &list, const RunSettings &settings,
                                                int unit_number);
