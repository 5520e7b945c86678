#pragma once
// The columns of a QCK line, counted from 0. The reader takes every field
// from its column; the writer writes the fields in this order with their
// separators between them, so a value wider than its column shifts the later
// ones, and it cuts the line at `line_length`.
//
//   Doe,Jane               MAR 07, 198502:30:00 PM    +05:00074W00'00 40N42'00 Springfield,USA...
//   name                   mon day year hh mm ss AM   zone  longitude latitude place,country

struct QckColumn {
    int first;
    int width;

    // The column just after the field.
    constexpr int end() const { return first + width; }
};

// Degrees, the hemisphere letter, then minutes "'" seconds and a space.
struct QckAngleColumns {
    QckColumn degrees;
    QckColumn hemisphere;
    QckColumn minutes;
    QckColumn seconds;
};

struct QckLayout {
    QckColumn name;           // "surname,forename", padded with spaces
    QckColumn month;          // "JAN" to "DEC"
    QckColumn day;
    QckColumn year;           // a sign or a space, then four digits
    QckColumn hours;          // the 12-hour clock
    QckColumn minutes;
    QckColumn seconds;
    QckColumn meridiem;       // "AM" or "PM"
    QckColumn zone_sign;      // '+' west of Greenwich, '-' east
    QckColumn zone_hours;
    QckColumn zone_minutes;
    QckAngleColumns longitude;
    QckAngleColumns latitude;
    // The place, then a comma and the country up to the line's end. The
    // writer keeps at most `place.width` bytes of the place, so a comma and
    // four bytes of the country always fit.
    QckColumn place;
    int line_length;

    // The line and its CR LF.
    constexpr int record_length() const { return line_length + 2; }
};

// QCK has no calendar column: its readers take a year up to 1582 as Julian
// and a later one as Gregorian.
constexpr bool QckYearIsGregorian(long long year)
{
    return year > 1582;
}

inline constexpr QckLayout kQckLayout = {
    .name = {0, 23},
    .month = {23, 3},
    .day = {27, 2},
    .year = {30, 5},
    .hours = {35, 2},
    .minutes = {38, 2},
    .seconds = {41, 2},
    .meridiem = {44, 2},
    .zone_sign = {50, 1},
    .zone_hours = {51, 2},
    .zone_minutes = {54, 2},
    .longitude = {.degrees = {56, 3}, .hemisphere = {59, 1}, .minutes = {60, 2}, .seconds = {63, 2}},
    .latitude = {.degrees = {66, 2}, .hemisphere = {68, 1}, .minutes = {69, 2}, .seconds = {72, 2}},
    .place = {75, 21},
    .line_length = 101,
};
