#pragma once

#include "uCriticalSection.h"
#include "uEvent.h"
#include "uSignalThreadWork.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

// An event-driven worker thread. Once started (StartThread; PauseThread stops
// it again after the run under way) it runs its work once each time its work
// signal is raised, until it is terminated. The work signal may be an event
// shared with another part (a manual-reset signal that stays set makes the
// thread cycle for as long as it is started); without one the thread has its
// own automatically resetting signal, raised by ActiveThread.
//
// Each run holds the thread's own lock; an owner that takes the lock (the
// thread is a standard Lockable) keeps the next run from starting while it
// changes what the work reads. A short rest after each run keeps a signal that
// stays set from taking a whole core.
//
// The owner holds this object; its destructor terminates and joins the thread
// and then destroys the work object.
class TSignalThread {
 public:
  using TOnForceExit = std::function<void()>;

  static constexpr std::chrono::milliseconds ForceExitWait{200};
  static constexpr std::chrono::milliseconds RestAfterRun{1};

  TSignalThread(void* aOwnerThread, std::shared_ptr<TEvent> aWorkSignal);
  TSignalThread(const TSignalThread&) = delete;
  TSignalThread& operator=(const TSignalThread&) = delete;
  virtual ~TSignalThread();

  // Attaches the work object (owned from now on) and starts the thread up;
  // it waits, paused, until StartThread.
  void SetThread(std::unique_ptr<TSignalThreadWork> aWork);

  void StartThread();
  void PauseThread();
  // Raises the work signal.
  void ActiveThread();

  bool IsPaused() const { return !FRunGate.IsSet(); }
  bool IsTerminated() const { return FTerminate.stop_requested(); }
  std::stop_token GetStopToken() const { return FTerminate.get_token(); }
  bool IsFinished() const;
  bool WaitForFinished(std::chrono::milliseconds aTimeout) const;

  // Raises the terminated signal and wakes the thread. With IsForceExit,
  // waits up to ForceExitWait for it to end; if it has not, runs OnForceExit
  // and reports it. The thread is never killed.
  void Terminate(bool IsForceExit = false);
  void SetOnForceExit(TOnForceExit aOnForceExit);

  void lock() { FLock.lock(); }
  void unlock() { FLock.unlock(); }
  bool try_lock() { return FLock.try_lock(); }

  void* const OwnerThread;

 private:
  void Run();

  mutable std::mutex FStateMutex;
  mutable std::condition_variable FStateChanged;
  bool FFinished = false;
  TOnForceExit FOnForceExit;
  TCriticalSection_ FLock;
  TEvent FRunGate{true, false};
  TEvent FRest{true, false};  // never raised: the rest after a run ends only by time or stop
  std::shared_ptr<TEvent> FWorkSignal;
  std::stop_source FTerminate;
  std::unique_ptr<TSignalThreadWork> FWork;
  std::jthread FThread;
};
