#pragma once
// Checks of doubtful data in a chart as its input held it. They flag, never
// change: a chart is converted as it is.

#include <cstdint>
#include <string>

#include "chart.h"
#include "review.h"
#include "zone_check.h"

// The checks a chart fails, as a mask of CheckBit.
uint16_t CheckChart(const Chart &chart, const ChartReadNotes &notes);

// The finding of a check the chart fails, with the doubtful value as the
// input held it; for a date its reader brought into range, with the date
// every target writes.
Finding CheckFinding(CheckKind kind, const Chart &chart, const ChartReadNotes &notes);

// The checks that leave a chart's date, clock time or place too doubtful for
// the zone check.
constexpr uint16_t kMomentDoubtBits = CheckBit(CheckKind::ImpossibleDate) | CheckBit(CheckKind::ClockTimePastDay) |
                                      CheckBit(CheckKind::LatitudeOutOfRange) |
                                      CheckBit(CheckKind::LongitudeOutOfRange);

// Why the zone check gives no verdict to a chart that fails `checks`: its
// date, clock time or coordinates are doubtful, or its zone lies beyond any;
// None when it gives one.
ZoneUnchecked ZoneDoubtOf(uint16_t checks);

// The check of a zone verdict other than "ok", and its bit; no bit for "ok".
CheckKind ZoneVerdictCheck(ZoneVerdict verdict);
uint16_t ZoneVerdictBit(ZoneVerdict verdict);

// The finding of a zone verdict other than "ok", about the chart as its
// input held it: the offset it states before, the database's after.
Finding ZoneFinding(const ZoneCheckResult &result, const Chart &chart);

// The finding of a flagged chart written with the zone of its place.
Finding ZoneFixFinding(const ZoneCheckResult &result, const Chart &chart);
