#pragma once
// Checks of doubtful data in a chart as its input held it. They flag, never
// change: a chart is converted as it is.

#include <cstdint>
#include <string>

#include "chart.h"
#include "finding.h"
#include "read_notes.h"

// The checks a chart fails, as a mask of CheckBit.
uint16_t CheckChart(const Chart &chart, const ChartReadNotes &notes);

// The finding of a check the chart fails, with the doubtful value as the
// input held it.
Finding CheckFinding(CheckKind kind, const Chart &chart, const ChartReadNotes &notes);

// "impossible date; empty name": the checks of `mask` as the listing shows them.
std::string CheckNames(uint16_t mask);
