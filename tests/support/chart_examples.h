#pragma once
// The charts of the formats' worked examples, shared by the tests.

#include <string>

#include "aaf.h"

template <size_t Size>
void SetText(char (&field)[Size], const std::string &text)
{
    CopyTextField(field, static_cast<int>(Size), text.c_str());
}

// Anna Sample, Szeged, 5 March 1971.
inline void SetSampleAnna(AAF &store)
{
    store.ResetChart();
    SetText(store.surname, "Sample");
    SetText(store.forename, "Anna");
    store.sex = 'F';
    store.day = 5;
    store.month = 3;
    store.year = 1971;
    store.gregorian = 1;
    store.clock_time = 14.5;
    store.zone = -1.0;
    store.dst_code = 0;
    store.latitude = 46.25;
    store.longitude = 20 + 7 / 60.0;
    SetText(store.place, "Szeged");
    SetText(store.country, "Hungary");
}

// A battle at Rome, 15 March 44 BC, Julian, in local mean time.
inline void SetBattle(AAF &store)
{
    store.ResetChart();
    SetText(store.surname, "Battle");
    store.sex = 'E';
    store.day = 15;
    store.month = 3;
    store.year = -44;
    store.gregorian = 0;
    store.clock_time = 11 + 15 / 60.0 + 15 / 3600.0;
    store.julian_day = 1705426.0;
    store.zone = -1.0;
    store.dst_code = -1;
    store.latitude = 41.9;
    store.longitude = 12.5;
    SetText(store.place, "Rome");
    SetText(store.country, "Italy");
}

// Every member at its default but a daylight-saving code and two note lines.
inline void SetDefaultsWithNotes(AAF &store)
{
    store.ResetChart();
    store.dst_code = 60;
    SetText(store.notes, "#note: from a letter, 1990\r\n#second line");
}
