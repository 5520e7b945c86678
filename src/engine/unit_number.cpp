#include "engine.h"

#include <cmath>
#include <ctime>

namespace {

// 1 January 1970 as a day count from 30 December 1899.
constexpr int kUnixEpochDayCount = 25569;
constexpr double kStepsPerDay = 32768.0;
constexpr long long kUnitNumberRange = 1048576;

}  // namespace

double DayCount(int year, int month, int day, int hour, int minute, double second)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    const double whole_days = static_cast<double>(date.time_since_epoch().count()) + kUnixEpochDayCount;
    return whole_days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double LocalDayCount(std::chrono::system_clock::time_point moment)
{
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(moment);
    const std::tm *local = std::localtime(&seconds);
    if (!local)
        return 0.0;
    // to_time_t may round; take the milliseconds from the difference so the
    // fraction never runs past the second that localtime saw.
    auto millisecond_part = duration_cast<milliseconds>(moment - system_clock::from_time_t(seconds)).count();
    if (millisecond_part < 0 || millisecond_part >= 1000)
        millisecond_part = 0;
    return DayCount(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour,
                    local->tm_min, local->tm_sec + millisecond_part / 1000.0);
}

int UnitNumber(double day_count)
{
    const double steps = std::trunc(day_count * kStepsPerDay);
    if (!std::isfinite(steps))
        return 0;
    long long remainder = static_cast<long long>(std::fmod(steps, static_cast<double>(kUnitNumberRange)));
    // Day counts before 1899 give negative steps; keep the number in 0..2^20-1.
    if (remainder < 0)
        remainder += kUnitNumberRange;
    return static_cast<int>(remainder);
}

double CurrentLocalDayCount()
{
    return LocalDayCount(std::chrono::system_clock::now());
}
