/*
 * Measures show time as ticks from a replaceable 100 ns source minus an atomic start value. The
 * lowest int64 marks a stopped clock, so Now and Since answer -1 until Start and again after Stop.
 */
#include "business/show/uShowClock.h"

#include <ratio>

TShowClock::TShowClock() : FSource(&TShowClock::SteadyNow) {}

TShowClock::TShowClock(TSource aSource) : FSource(std::move(aSource)) {}

std::int64_t TShowClock::SteadyTicks(std::chrono::steady_clock::time_point aTime) {
  // duration_cast truncates the steady clock's time since its epoch to whole 100 ns ticks: 1.5 µs
  // becomes 15 ticks, and 1.55 µs also becomes 15.
  return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
             aTime.time_since_epoch())
      .count();
}

std::int64_t TShowClock::SteadyNow() {
  return SteadyTicks(std::chrono::steady_clock::now());
}

void TShowClock::Start() {
  FStart = FSource();
}

void TShowClock::Stop() {
  FStart = kStopped;
}

bool TShowClock::IsRunning() const {
  return FStart.load() != kStopped;
}

std::int64_t TShowClock::Now() const {
  const std::int64_t start = FStart.load();
  return start == kStopped ? -1 : FSource() - start;
}

std::int64_t TShowClock::Since(std::int64_t aSourceTime) const {
  const std::int64_t start = FStart.load();
  return start == kStopped ? -1 : aSourceTime - start;
}
