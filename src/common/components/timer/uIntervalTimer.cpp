/*
 * Keeps the interval and enabled state and drives a lazily created Qt timer. The countdown
 * restarts only when the interval changes while the timer is enabled, or when the timer goes from
 * disabled to enabled. An interval of zero or below stops the countdown.
 */
#include "uIntervalTimer.h"

#include <QTimer>

TIntervalTimer::TIntervalTimer(QObject* parent) : QObject(parent) {}

TIntervalTimer::~TIntervalTimer() = default;

void TIntervalTimer::SetInterval(int milliseconds) {
  if (milliseconds == FInterval) return;
  FInterval = milliseconds;
  if (!FEnabled) return;
  if (FInterval > 0)
    RestartCountdown(FInterval);
  else
    StopCountdown();
}

void TIntervalTimer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  if (FEnabled && FInterval > 0)
    RestartCountdown(FInterval);
  else
    StopCountdown();
}

void TIntervalTimer::RestartCountdown(int milliseconds) {
  if (!FTimer) {
    // The QTimer is a child of this object, so Qt deletes it with this object. It is never made
    // while the timer stays disabled.
    FTimer = new QTimer(this);
    connect(FTimer, &QTimer::timeout, this, &TIntervalTimer::Fire);
  }
  FTimer->start(milliseconds);
}

void TIntervalTimer::StopCountdown() {
  if (FTimer) FTimer->stop();
}

void TIntervalTimer::Fire() {
  // A timeout that arrives after SetEnabled(false) is dropped here.
  if (!FEnabled) return;
  if (OnTimer) OnTimer(this);
}
