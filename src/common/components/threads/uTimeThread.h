#pragma once

#include "uTimeThreadWork.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

// A periodic worker thread with two gates. The run gate (StartThread /
// PauseThread) starts closed, the work gate (Work / StopWork) starts open;
// the thread passes only while both are open. The first pass comes as soon as
// the thread is first started, each later pass one period (TimCyc ms) after
// the previous pass ended. Closing a gate takes effect after the pass under
// way. The gates may be worked from any thread.
//
// The owner holds the thread object (unique_ptr); its destructor terminates
// the thread and joins it, so no thread outlives its object. The attached work
// object is destroyed on the worker thread when the thread ends; its
// destructor may tell the owner, but must not destroy this thread object
// (the owner does that from its own thread).
class TTimeThread {
 public:
  using TOnForceExit = std::function<void()>;

  // How long a forced Terminate waits for the thread to end.
  static constexpr std::chrono::milliseconds ForceExitWait{200};

  // aOwnerThread identifies the owner; the thread never dereferences it.
  // A negative period means no period: passes come only through ActiveThread.
  TTimeThread(void* aOwnerThread, int aTimCyc);
  TTimeThread(const TTimeThread&) = delete;
  TTimeThread& operator=(const TTimeThread&) = delete;
  virtual ~TTimeThread();

  // Attaches the work object (owned from now on) and starts the thread up;
  // returns once the thread runs and waits at the closed run gate.
  void SetThread(std::unique_ptr<TTimeThreadWork> aTimeThreadWork);

  void StartThread();  // open the run gate
  void PauseThread();  // close the run gate
  void Work();         // open the work gate
  void StopWork();     // close the work gate
  // Ends the period wait under way at once (the next pass comes now).
  void ActiveThread();

  bool IsPaused() const;
  bool IsTerminated() const;
  // True once the thread has run to its end (the work object is gone).
  bool IsFinished() const;
  // Waits up to aTimeout for the thread to end; true when it has ended.
  bool WaitForFinished(std::chrono::milliseconds aTimeout) const;
  // Cut short by Terminate: for waits inside a pass of the work.
  std::stop_token GetStopToken() const { return FTerminate.get_token(); }

  // Asks the thread to end after the pass under way and opens both gates so
  // that no wait keeps it. With IsForceExit, waits up to ForceExitWait for it
  // to end; if it has not, runs OnForceExit and reports it. The thread is
  // never killed: the destructor still joins it.
  void Terminate(bool IsForceExit = false);

  int TimCyc() const { return FTimCyc.load(); }
  // Read at every wait: a change takes effect at the next wait.
  void SetTimCyc(int aTimCyc) { FTimCyc.store(aTimCyc); }

  void SetOnForceExit(TOnForceExit aOnForceExit);

  void* const OwnerThread;

 protected:
  // Runs OnForceExit when set.
  virtual void OnDOForceExit();

 private:
  void Run();
  // The loop; runs on the worker thread. What a pass does belongs to the work
  // object, so the loop itself is not meant to be replaced.
  void Execute();
  void RunWork();
  void WaitRunGate();
  void WaitWorkGate();
  // False when the thread was terminated during the wait.
  bool WaitPeriod();
  bool IsOwnThread() const;

  mutable std::mutex FMutex;
  mutable std::condition_variable_any FWake;
  bool FRunGateOpen = false;   // the run gate: a new thread is paused
  bool FWorkGateOpen = true;   // the work gate
  bool FActive = false;        // ends one period wait early
  bool FInitFinished = false;  // the thread has started up
  bool FFinished = false;      // the thread has ended
  std::stop_source FTerminate;
  std::atomic<int> FTimCyc;
  TOnForceExit FOnForceExit;
  std::unique_ptr<TTimeThreadWork> TimeThreadWork;
  std::jthread FThread;
};
