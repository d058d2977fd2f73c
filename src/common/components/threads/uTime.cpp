/*
 * Chooses the timer kind while the program runs and carries out the start point, interval and
 * elapsed-time logic shared by every timer over the subclass's ElapsedMs.
 */
#include "uTime.h"

#include "uPerformanceTime.h"
#include "uTickCountTime.h"

#include <time.h>

std::unique_ptr<TTime> TTime::CreateInstance() {
  timespec probe{};
  if (clock_gettime(CLOCK_MONOTONIC, &probe) == 0) return std::make_unique<TPerformanceTime>();
  return std::make_unique<TTickCountTime>();
}

void TTime::SetStartPoint() {
  FStartTime = Now();
}

bool TTime::OverTime(std::int64_t MSVal) {
  const std::int64_t now = Now();
  if (ElapsedMs(now) < MSVal) return false;
  // The interval restarts from the same reading used for the check, so the time between the check
  // and the restart is not lost.
  FStartTime = now;
  return true;
}

std::int64_t TTime::GetCurrentTime() {
  return ElapsedMs(Now());
}
