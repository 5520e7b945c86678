#pragma once
// The members of one chart, common to the AAF and QCK stores. Each store
// derives from Chart so that its chart reads as plain members of the store
// (`store.surname`, `store.clock_time`); the AAF store adds `notes`.

#include <cstdint>

constexpr int kChartTextSize = 256;   // 255 characters and a NUL
constexpr int kNotesSize = 4096;      // 4095 characters and a NUL

struct Chart {
    char surname[kChartTextSize];
    char forename[kChartTextSize];
    char place[kChartTextSize];
    char country[kChartTextSize];
    double clock_time;    // local clock time in decimal hours
    double latitude;      // degrees, north positive
    double longitude;     // degrees, east positive
    double zone;          // hours, WEST positive: Central European Time is -1.0
    double julian_day;    // 0.0 when none is given
    int32_t dst_code;     // 0, 30, 60, 120 minutes; -1 local mean time
    int32_t year;
    int32_t month;
    int32_t day;
    uint8_t gregorian;    // 1 Gregorian, 0 Julian
    char sex;             // 'M', 'F', 'E' or '*'
};

// Sets every member to its default; the stores differ only in the default sex.
void ResetChartMembers(Chart &chart, char default_sex);

// Copies a NUL-terminated text into a fixed field of `size` bytes, cutting it
// at size - 1 characters. Returns the number of bytes stored.
int CopyTextField(char *field, int size, const char *source);
