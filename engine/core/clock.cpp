#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

int64_t SystemClock::NowTicks() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t unix100ns = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    return kUnixEpochTicks + unix100ns + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t ManualClock::NowTicks() const {
    const int64_t now = ticks_;
    ticks_ += step_;
    return now;
}
