#pragma once

#include "uTime.h"

// Interval timer on a coarse millisecond tick count.
class TTickCountTime : public TTime {
 public:
  TTickCountTime();
  // aClock counts milliseconds.
  explicit TTickCountTime(TClock aClock);

 protected:
  std::int64_t ElapsedMs(std::int64_t aNow) const override;
};
