/*
 * Reads the time as local ticks and breaks tick counts into calendar fields. The zone offset is
 * added once, in SystemClock, so ToCivilTime and LocalTimeText convert no zones.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

int64_t SystemClock::NowTicks() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t unix100ns = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    // tm_gmtoff is in seconds east of UTC: one hour adds 3600 * 10000000 ticks.
    return kUnixEpochTicks + unix100ns + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t ManualClock::NowTicks() const {
    // The reading is taken before the step: from 100 with step 5, calls give 100, 105, 110.
    const int64_t now = ticks_;
    ticks_ += step_;
    return now;
}

CivilTime ToCivilTime(int64_t ticks) {
    using namespace std::chrono;
    // Negative counts are raised to 0 and read as the first day of year 1.
    const int64_t milliseconds = std::max<int64_t>(ticks, 0) / (kTicksPerSecond / 1000);
    constexpr int64_t kMillisecondsPerDay = 86400 * 1000;
    const year_month_day date{sys_days{year{1} / January / 1} +
                              days{milliseconds / kMillisecondsPerDay}};
    const int64_t ofDay = milliseconds % kMillisecondsPerDay;
    CivilTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<unsigned>(date.month());
    t.day = static_cast<unsigned>(date.day());
    t.hour = static_cast<int>(ofDay / 3600000);
    // For 54245000 ms the hour is 15, the minute 904 % 60 = 4 and the second 54245 % 60 = 5.
    t.minute = static_cast<int>(ofDay / 60000 % 60);
    t.second = static_cast<int>(ofDay / 1000 % 60);
    t.millisecond = static_cast<int>(ofDay % 1000);
    return t;
}

std::string LocalTimeText(int64_t ticks) {
    const CivilTime t = ToCivilTime(ticks);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}
