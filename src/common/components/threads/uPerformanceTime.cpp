#include "uPerformanceTime.h"

#include <chrono>

TPerformanceTime::TPerformanceTime()
    : TPerformanceTime(
          [] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
          },
          DefaultFrequency) {}

TPerformanceTime::TPerformanceTime(TClock aClock, std::int64_t aFrequency)
    : TTime(std::move(aClock)), FFrequency(aFrequency > 0 ? aFrequency : 1) {}

std::int64_t TPerformanceTime::ElapsedMs(std::int64_t aNow) const {
  // Split into whole seconds and the rest so that a large tick count
  // (nanoseconds since boot) never overflows when scaled to milliseconds.
  const std::int64_t ticks = aNow - FStartTime;
  return ticks / FFrequency * 1000 + ticks % FFrequency * 1000 / FFrequency;
}
