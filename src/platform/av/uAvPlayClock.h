#pragma once

#include <chrono>
#include <cstdint>

// The media time a player presents at, in microseconds from the start of
// the media. While sound is heard the clock follows the sound (the owner
// tells it where the sound is); otherwise, and between those reports, it
// runs on the steady clock. It stands still while paused and until it is
// started at the first thing there is to present.
class TAvPlayClock {
 public:
  using TClock = std::chrono::steady_clock;

  // Not started: Now answers the position it was last reset to.
  void Reset(std::int64_t PositionUs);
  void Start(std::int64_t PositionUs, TClock::time_point At);
  bool IsStarted() const { return FStarted; }

  void SetPaused(bool Paused, TClock::time_point At);
  bool IsPaused() const { return FPaused; }

  // The sound heard at At is PositionUs into the media.
  void FollowSound(std::int64_t PositionUs, TClock::time_point At);

  std::int64_t Now(TClock::time_point At) const;

 private:
  std::int64_t FBaseUs = 0;
  TClock::time_point FBaseTime;
  bool FStarted = false;
  bool FPaused = false;
};
