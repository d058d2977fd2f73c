#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// An interval timer: OverTime(MSVal) tells whether MSVal milliseconds have
// passed since the start point and, when they have, restarts the interval
// from now. The start point is 0 after creation, so the first OverTime of a
// timer that was never given a start point answers true.
//
// The counter is read through TClock, which tests replace by a clock of
// their own.
class TTime {
 public:
  // Returns the counter's current value in the timer's ticks.
  using TClock = std::function<std::int64_t()>;

  virtual ~TTime() = default;

  // A performance-counter timer when the monotonic high-resolution clock can
  // be read, otherwise a tick-count timer.
  static std::unique_ptr<TTime> CreateInstance();

  virtual void SetStartPoint();
  virtual bool OverTime(std::int64_t MSVal);
  // Milliseconds since the start point.
  virtual std::int64_t GetCurrentTime();

  std::int64_t StartTime() const { return FStartTime; }

 protected:
  explicit TTime(TClock aClock) : FClock(std::move(aClock)) {}
  // Milliseconds from the start point to the counter value aNow.
  virtual std::int64_t ElapsedMs(std::int64_t aNow) const = 0;
  std::int64_t Now() const { return FClock(); }

  std::int64_t FStartTime = 0;

 private:
  TClock FClock;
};
