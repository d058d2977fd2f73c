/*
 * Media-time clock: position plus elapsed steady time once started and not paused, otherwise the
 * frozen base position.
 */
#include "platform/av/uAvPlayClock.h"

void TAvPlayClock::Reset(std::int64_t PositionUs) {
  FBaseUs = PositionUs;
  FStarted = false;
}

void TAvPlayClock::Start(std::int64_t PositionUs, TClock::time_point At) {
  FBaseUs = PositionUs;
  FBaseTime = At;
  FStarted = true;
}

void TAvPlayClock::SetPaused(bool Paused, TClock::time_point At) {
  if (Paused == FPaused) return;
  // Freeze the current position. For example, base 1000000 us at T, paused at T+0.5 s, gives base
  // 1500000.
  if (Paused) FBaseUs = Now(At);
  // On resume the base time becomes At, so the paused span is never counted: resumed at T+3 s, Now
  // at T+3.1 s gives 1600000.
  FBaseTime = At;
  FPaused = Paused;
}

void TAvPlayClock::FollowSound(std::int64_t PositionUs, TClock::time_point At) {
  // Sound reports are ignored before start and while paused, so they cannot restart or move a
  // still clock.
  if (!FStarted || FPaused) return;
  FBaseUs = PositionUs;
  FBaseTime = At;
}

std::int64_t TAvPlayClock::Now(TClock::time_point At) const {
  if (!FStarted || FPaused) return FBaseUs;
  return FBaseUs + std::chrono::duration_cast<std::chrono::microseconds>(At - FBaseTime).count();
}
