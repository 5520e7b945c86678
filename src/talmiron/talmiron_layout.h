#pragma once
// The 200-byte record of a Talmiron chart file: the byte offset of every
// field. Numbers are single unsigned bytes unless said otherwise; texts end
// at their first NUL or at their field's end.

#include <cstddef>

struct TalmironText {
    int offset;
    int size;
};

struct TalmironLayout {
    size_t record_size;
    TalmironText signature;      // kTalmironSignature, without a NUL
    TalmironText name;           // family name, then the given names
    int longitude_degrees;
    int longitude_west;          // nonzero west of Greenwich
    int longitude_minutes;
    int latitude_degrees;
    int latitude_south;          // nonzero south of the equator
    int latitude_minutes;
    int time_kind;               // 0 universal time, 1 local mean time, else zone time
    int zone_hours;
    int zone_minutes;
    int zone_west;               // nonzero for a zone west of Greenwich
    int gregorian_flag;          // nonzero for the Gregorian calendar
    int year;                    // two bytes, a little-endian signed number
    int month;
    int day;
    int clock_hours;
    int clock_minutes;
    int seconds_code;            // counts only when the marker holds '@'
    int seconds_marker;
    TalmironText place;          // place, then the country after a comma
    int sex_code;                // 0 event, 1 male, else female
};

inline constexpr char kTalmironSignature[] = "TALMIRON v4.0 Horoscope File";

inline constexpr TalmironLayout kTalmironLayout = {
    .record_size = 200,
    .signature = {0, sizeof kTalmironSignature - 1},
    .name = {32, 70},
    .longitude_degrees = 102,
    .longitude_west = 103,
    .longitude_minutes = 104,
    .latitude_degrees = 113,
    .latitude_south = 114,
    .latitude_minutes = 115,
    .time_kind = 124,
    .zone_hours = 125,
    .zone_minutes = 126,
    .zone_west = 127,
    .gregorian_flag = 128,
    .year = 129,
    .month = 131,
    .day = 132,
    .clock_hours = 133,
    .clock_minutes = 134,
    .seconds_code = 141,
    .seconds_marker = 142,
    .place = {143, 31},
    .sex_code = 174,
};
