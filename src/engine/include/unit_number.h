#pragma once
// The unit number that tells apart the "talmiron" and "alldata" outputs of
// different runs: the local time in steps of 1/32768 day (about 2.64 s),
// counted modulo 2^20, so it starts again from 0 every 32 days.

#include <chrono>
#include <functional>

// Days since 30 December 1899, 00:00, with the time of day as the fraction.
double DayCount(int year, int month, int day, int hour, int minute, double second);

// The local date and time of `moment` as such a day count.
double LocalDayCount(std::chrono::system_clock::time_point moment);

int UnitNumber(double day_count);

// Where the run takes the current day count from; tests fix it.
using DayCountClock = std::function<double()>;
double CurrentLocalDayCount();
