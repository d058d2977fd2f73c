#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>

// The time of one show, in the recorder's 100 ns units, counted from the
// moment the recording could take its first frame. The pipeline owns it;
// the recorder starts it when it is ready and stops it when the recording
// ends; the sampler stamps frames with it and the recorder stamps sound
// with it. Reading it takes no lock: the sampler reads it at every tick.
class TShowClock {
 public:
  // A monotonic time in 100 ns. The steady clock unless a test gives its
  // own; sound is stamped on the steady clock, so a clock of another
  // source is for recordings without sound.
  using TSource = std::function<std::int64_t()>;

  TShowClock();
  explicit TShowClock(TSource aSource);
  TShowClock(const TShowClock&) = delete;
  TShowClock& operator=(const TShowClock&) = delete;

  // The steady clock in 100 ns.
  static std::int64_t SteadyNow();
  static std::int64_t SteadyTicks(std::chrono::steady_clock::time_point aTime);

  // Time 0 is now.
  void Start();
  void Stop();
  bool IsRunning() const;
  // Time since the start; -1 while stopped.
  std::int64_t Now() const;
  // A time of the clock's source as show time (may be negative: before the
  // start); -1 while stopped.
  std::int64_t Since(std::int64_t aSourceTime) const;

 private:
  static constexpr std::int64_t kStopped = std::numeric_limits<std::int64_t>::min();

  TSource FSource;
  std::atomic<std::int64_t> FStart{kStopped};
};
