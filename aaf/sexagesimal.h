#pragma once
// The one rule by which every writer cuts hours or degrees into whole units,
// minutes and seconds.

struct Sexagesimal {
    int units;
    int minutes;
    int seconds;
};

// Splits a value v >= 0, rounded to the nearest second first: 13.99999 hours
// gives 14:00:00. Where only minutes are written the seconds are dropped after
// this rounding, so minutes are not rounded to the nearest minute.
Sexagesimal SplitSexagesimal(double value);
