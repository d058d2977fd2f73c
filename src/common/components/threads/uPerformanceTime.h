#pragma once

#include "uTime.h"

// Interval timer on the monotonic high-resolution clock (nanosecond ticks).
class TPerformanceTime : public TTime {
 public:
  static constexpr std::int64_t DefaultFrequency = 1'000'000'000;  // ticks per second

  TPerformanceTime();
  // aClock counts aFrequency ticks per second.
  TPerformanceTime(TClock aClock, std::int64_t aFrequency);

 protected:
  std::int64_t ElapsedMs(std::int64_t aNow) const override;

 private:
  std::int64_t FFrequency;
};
