#pragma once
// What a reader noticed in an input that its chart cannot show: values it
// brought into range, letters the code page could not hold, and an altitude,
// which only Morinus files have. The chart review reports them; the
// conversion itself never looks at them.

#include <cstdint>
#include <string>
#include <vector>

// The chart members a finding can be about, in the order a report lists them.
enum class ChartField : uint8_t {
    Name, Sex, Date, Calendar, ClockTime, Zone, DaylightSaving, Place, Country,
    Latitude, Longitude, Altitude, Notes,
};

// A text whose letters the code page could not all hold: each such letter
// became one "?".
struct TextLoss {
    ChartField field;
    std::string original;       // the text as the input held it, UTF-8
    std::u32string letters;     // the letters that became "?", in order
};

struct ChartReadNotes {
    // The input held a day beyond its month or a month beyond 12 (read as
    // the nearest valid date), or a clock time of 24:00 or later.
    bool impossible_date = false;
    int32_t input_day = 0;
    int32_t input_month = 0;
    bool clock_time_past_day = false;
    int32_t input_hours = 0;
    // The input held a latitude beyond 90 or a longitude beyond 180 degrees.
    bool latitude_out_of_range = false;
    bool longitude_out_of_range = false;
    int32_t input_latitude_degrees = 0;
    int32_t input_longitude_degrees = 0;
    // The input held a zone of more hours than any zone has (14), and the
    // zone as it held it, west positive, before the hours were cut.
    bool zone_out_of_range = false;
    double input_zone = 0.0;
    // The altitude in metres, which only Morinus files hold.
    bool has_altitude = false;
    int32_t altitude_metres = 0;
    std::vector<TextLoss> text_losses;

    // Notes a date whose month is not 1 to 12, or whose day is not 1 to its
    // month's length, as the input held it.
    void NoteDate(int32_t day, int32_t month, const int32_t (&month_length)[12])
    {
        if (month >= 1 && month <= 12 && day >= 1 && day <= month_length[month - 1])
            return;
        impossible_date = true;
        input_day = day;
        input_month = month;
    }

    // Ready for the next chart; keeps the room of the text losses.
    void Clear()
    {
        impossible_date = false;
        clock_time_past_day = false;
        latitude_out_of_range = false;
        longitude_out_of_range = false;
        zone_out_of_range = false;
        has_altitude = false;
        text_losses.clear();
    }
};
