/*
 * Keeps a signalled flag under a mutex with a condition variable. Every wait returns through
 * takeSignalLocked, which consumes the signal for auto-reset events.
 */
#include "uEvent.h"

TEvent::TEvent(bool manualReset, bool initialState)
    : FManualReset(manualReset), FSignalled(initialState) {}

void TEvent::SetEvent() {
  {
    std::lock_guard lock(FMutex);
    FSignalled = true;
  }
  // The flag is set under the lock and the wait happens after it is released; a manual-reset event
  // wakes all waiters, and an auto-reset event wakes one because only one can take the signal.
  if (FManualReset)
    FCondition.notify_all();
  else
    FCondition.notify_one();
}

void TEvent::ResetEvent() {
  std::lock_guard lock(FMutex);
  FSignalled = false;
}

bool TEvent::IsSet() const {
  std::lock_guard lock(FMutex);
  return FSignalled;
}

bool TEvent::takeSignalLocked() {
  if (!FSignalled) return false;
  if (!FManualReset) FSignalled = false;
  return true;
}

bool TEvent::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(FMutex);
  FCondition.wait_for(lock, timeout, [this] { return FSignalled; });
  // After a time-out or stop the flag is still checked, so a signal that arrived at that moment is
  // taken and reported as true.
  return takeSignalLocked();
}

bool TEvent::WaitFor(std::stop_token stop) {
  std::unique_lock lock(FMutex);
  FCondition.wait(lock, stop, [this] { return FSignalled; });
  return takeSignalLocked();
}

bool TEvent::WaitFor(std::stop_token stop, std::chrono::milliseconds timeout) {
  std::unique_lock lock(FMutex);
  FCondition.wait_for(lock, stop, timeout, [this] { return FSignalled; });
  return takeSignalLocked();
}
