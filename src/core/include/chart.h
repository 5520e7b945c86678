#pragma once
// The members of one chart, common to the AAF and QCK stores. Each store
// derives from Chart so that its chart reads as plain members of the store
// (`store.surname`, `store.clock_time`); the AAF store adds `notes`.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// The zone of a chart in local mean time (`dst_code` -1): the sun's own time
// at the place, an hour for every 15 degrees of longitude, west positive like
// `zone`.
inline double LocalMeanTimeZone(double longitude)
{
    return -(longitude * (1.0 / 15.0));
}

// That zone where a format's zone field has to carry it: rounded to the
// whole minute the field holds, not cut (Lincoln's 5 h 42 min 56 s is
// written 5 h 43 min), since readers take no seconds there.
inline double LocalMeanTimeZoneToTheMinute(double longitude)
{
    return std::round(LocalMeanTimeZone(longitude) * 60.0) / 60.0;
}

// How far daylight saving puts the clock ahead of its zone, in hours: the
// codes 30, 60 and 120; none for 0, for local mean time and for codes that no
// format names.
inline double DaylightSavingHours(int32_t dst_code)
{
    return dst_code == 30 || dst_code == 60 || dst_code == 120 ? dst_code / 60.0 : 0.0;
}

// Sets every member to its default; the stores differ only in the default sex.
void ResetChartMembers(Chart &chart, char default_sex);

// Copies `text` into a fixed field of `size` bytes, cut at size - 1 bytes,
// and ends it with a NUL; returns the bytes stored. Every copy of a text
// into a chart's field goes through here. An empty view may hold a null
// pointer, which memcpy must not be given even for no bytes.
inline size_t CopyTextField(char *field, size_t size, std::string_view text)
{
    if (size == 0)
        return 0;
    const size_t length = text.size() < size - 1 ? text.size() : size - 1;
    if (length > 0)
        std::memcpy(field, text.data(), length);
    field[length] = '\0';
    return length;
}

template <size_t Size>
size_t CopyTextField(char (&field)[Size], std::string_view text)
{
    return CopyTextField(field, Size, text);
}
