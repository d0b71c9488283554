#pragma once

#include <cstdint>
#include <string>

// The wall clock, for the few things that record a date (the saved game, a damaged file's new
// name). Game code asks this, never the system, so tests can fix the time.
class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time in 100-nanosecond ticks since 0001-01-01 00:00 (proleptic Gregorian).
    virtual int64_t NowTicks() const = 0;
};

class SystemClock final : public Clock {
public:
    int64_t NowTicks() const override;
};

// A clock that says what it is told; each reading advances it by `step` ticks.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t ticks, int64_t step = 0) : ticks_(ticks), step_(step) {}
    int64_t NowTicks() const override;
    void Set(int64_t ticks) { ticks_ = ticks; }

private:
    mutable int64_t ticks_;
    int64_t step_;
};

// The calendar date and time of the day that a tick count stands for (proleptic Gregorian).
struct CivilTime {
    int year = 1;
    unsigned month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};
CivilTime ToCivilTime(int64_t ticks);
// "2026-12-23 15:04:05": the local time of a reading, as the game writes it in its log.
std::string LocalTimeText(int64_t ticks);

// Ticks at 1970-01-01 00:00, the offset between the tick count and Unix time.
inline constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
inline constexpr int64_t kTicksPerSecond = 10000000LL;
