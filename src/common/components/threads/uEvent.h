#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

// An event object in the manner of a Win32 event: manual-reset events stay
// signalled until reset; auto-reset events let one waiter through and reset.
// Every wait can be cut short by a stop token.
class TEvent {
 public:
  TEvent(bool manualReset, bool initialState);
  TEvent(const TEvent&) = delete;
  TEvent& operator=(const TEvent&) = delete;

  void SetEvent();
  void ResetEvent();
  bool IsSet() const;

  // True when the event was signalled; false on time-out or stop.
  bool WaitFor(std::chrono::milliseconds timeout);
  bool WaitFor(std::stop_token stop);
  bool WaitFor(std::stop_token stop, std::chrono::milliseconds timeout);

 private:
  bool takeSignalLocked();

  mutable std::mutex FMutex;
  std::condition_variable_any FCondition;
  const bool FManualReset;
  bool FSignalled;
};
