#pragma once
// Checks of doubtful data in a chart as its input held it. They flag, never
// change: a chart is converted as it is.

#include <cstdint>
#include <vector>

#include "chart.h"
#include "finding.h"
#include "read_notes.h"

// The checks a chart fails, as a mask of CheckBit.
uint16_t CheckChart(const Chart &chart, const ChartReadNotes &notes);

// A finding for each check of `mask`, with the doubtful value as the input
// held it.
void AddCheckFindings(uint16_t mask, const Chart &chart, const ChartReadNotes &notes, std::vector<Finding> &findings);

// "impossible date; empty name": the checks of `mask` as the listing shows them.
std::string CheckNames(uint16_t mask);
