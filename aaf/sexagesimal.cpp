/*
 * Adds half a second once, then truncates units, minutes and seconds in turn, so a carry reaches
 * the units.
 */
#include "aaf/sexagesimal.h"

#include "aaf/number_text.h"

Sexagesimal SplitSexagesimal(double value)
{
    const double rounded = value + 1.0 / 7200.0;   // half a second
    Sexagesimal parts;
    parts.units = TruncateToInt(rounded);
    const double minutes = (rounded - parts.units) * 60.0;
    parts.minutes = TruncateToInt(minutes);
    parts.seconds = TruncateToInt((minutes - parts.minutes) * 60.0);
    return parts;
}
