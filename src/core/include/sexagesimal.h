#pragma once
// The one rule by which every writer cuts hours or degrees into whole units,
// minutes and seconds. Inline: each record splits four values, and apart
// their conversions could not overlap.

#include "number_text.h"

// A minute and a second in hours (or an arc minute and second in degrees):
// the double values nearest to 1/60 and 1/3600, by which every reader adds
// the minutes and seconds it reads.
constexpr double kMinute = 1.0 / 60.0;
constexpr double kSecond = 1.0 / 3600.0;

struct Sexagesimal {
    int units;
    int minutes;
    int seconds;
};

// Splits a value v >= 0, rounded to the nearest second first: 13.99999 hours
// gives 14:00:00. Where only minutes are written the seconds are dropped after
// this rounding, so minutes are not rounded to the nearest minute.
inline Sexagesimal SplitSexagesimal(double value)
{
    const double rounded = value + 1.0 / 7200.0;   // half a second
    Sexagesimal parts;
    parts.units = TruncateToInt(rounded);
    const double minutes = (rounded - parts.units) * 60.0;
    parts.minutes = TruncateToInt(minutes);
    parts.seconds = TruncateToInt((minutes - parts.minutes) * 60.0);
    return parts;
}
