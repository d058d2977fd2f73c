/*
 * Keeps a transition as arithmetic on a millisecond clock. Execute stamps the start time, and
 * BusyAt, ProgressAt and FrameAt work everything out from the time they are given.
 */
#include "entity/media/picex/uPicShowEx.h"

#include <algorithm>
#include <chrono>

#include "common/components/picshow/uPicShowEffects.h"

TPicShowEx::TPicShowEx(TClock aClock) : FClock(std::move(aClock)) {}

std::int64_t TPicShowEx::Now() const {
  if (FClock) return FClock();
  // The monotonic clock means changes to the wall clock cannot stretch or cut a transition.
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void TPicShowEx::SetStyle(int Value) {
  if (Value < 0 || Value > TPicShowEffects::EffectCount) return;
  FStyle = Value;
}

void TPicShowEx::EnableEffect(bool Enable) {
  FEnabled = Enable;
  if (!Enable) FStyle = 0;
}

void TPicShowEx::SetDuration(int Ms) {
  // At least 1 ms, so ProgressAt never divides by zero.
  FDuration = std::max(Ms, 1);
}

void TPicShowEx::Execute(const QImage& From, const QImage& To) {
  FFrom = From;
  FTo = To;
  FStart = Now();
  // Runs only with effects on, a style of 1 or more and a non-null target.
  FRunning = EffectEnabled() && !To.isNull();
}

void TPicShowEx::Stop() {
  FRunning = false;
}

bool TPicShowEx::BusyAt(std::int64_t Ms) const {
  return FRunning && Ms - FStart < FDuration;
}

double TPicShowEx::ProgressAt(std::int64_t Ms) const {
  if (!FRunning) return 100;
  // For example, a start of 1000, a duration of 1000 and Ms 1250 give 25.
  return std::clamp(100.0 * static_cast<double>(Ms - FStart) / FDuration, 0.0, 100.0);
}

QImage TPicShowEx::FrameAt(std::int64_t Ms) const {
  if (!BusyAt(Ms)) return FTo;
  return TPicShowEffects::Frame(FStyle, FFrom, FTo, ProgressAt(Ms));
}
