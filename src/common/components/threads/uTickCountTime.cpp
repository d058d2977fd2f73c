/*
 * Reads the tick count from the coarse monotonic clock, or from the real-time clock when that read
 * fails, and measures elapsed time as an absolute difference in milliseconds.
 */
#include "uTickCountTime.h"

#include <time.h>

#include <cstdlib>

TTickCountTime::TTickCountTime()
    : TTickCountTime([] {
        timespec now{};
        if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) clock_gettime(CLOCK_REALTIME, &now);
        // Seconds become milliseconds and nanoseconds are cut to whole milliseconds: 5 s plus
        // 2,500,000 ns gives 5002.
        return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
      }) {}

TTickCountTime::TTickCountTime(TClock aClock) : TTime(std::move(aClock)) {}

std::int64_t TTickCountTime::ElapsedMs(std::int64_t aNow) const {
  return std::llabs(aNow - FStartTime);
}
