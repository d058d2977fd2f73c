/*
 * Runs the worker thread behind TTimeThread. SetThread starts the thread and waits for its
 * start-up signal. Run then drives the gated pass loop and finally destroys the work object on the
 * worker thread. Every gate, the period wake-up and the finished flag share one mutex and one
 * condition variable, so each state change must notify FWake. Terminate wakes every wait through
 * the stop source, and the destructor terminates the thread before joining it.
 */
#include "uTimeThread.h"

#include "uThreadName.h"

#include <QtGlobal>

TTimeThread::TTimeThread(void* aOwnerThread, int aTimCyc)
    : OwnerThread(aOwnerThread), FTimCyc(aTimCyc) {}

TTimeThread::~TTimeThread() {
  // Terminating first matters: without it the join could block forever at a closed gate or during
  // a period with no end.
  Terminate(false);
  if (FThread.joinable()) FThread.join();
}

void TTimeThread::SetThread(std::unique_ptr<TTimeThreadWork> aTimeThreadWork) {
  if (FThread.joinable()) {
    qWarning("TTimeThread::SetThread: the thread has already been started up");
    return;
  }
  TimeThreadWork = std::move(aTimeThreadWork);
  if (TimeThreadWork) TimeThreadWork->TimeThread = this;
  // The thread is started only after the work is attached, so the first pass never sees a null
  // TimeThreadWork through a race.
  FThread = std::jthread([this] { Run(); });
  std::unique_lock lock(FMutex);
  // SetThread returns only after Run has set FInitFinished, so when the caller goes on, the thread
  // exists.
  FWake.wait(lock, [this] { return FInitFinished; });
}

void TTimeThread::Run() {
  TThreadName::SetCurrent("cy-TimeThread");
  {
    std::lock_guard lock(FMutex);
    FInitFinished = true;
  }
  FWake.notify_all();
  Execute();
  // The work's destructor is how the owner learns that the thread has ended.
  TimeThreadWork.reset();
  {
    std::lock_guard lock(FMutex);
    FFinished = true;
  }
  FWake.notify_all();
}

void TTimeThread::Execute() {
  // If Terminate comes before StartThread, this wait still returns through the stop token, and the
  // work then runs once on the way out.
  WaitRunGate();
  RunWork();
  while (!IsTerminated()) {
    if (!WaitPeriod()) break;
    RunWork();
    // The gates are checked after the pass, so a pause or a StopWork delays the next period wait
    // but never cuts a pass short.
    WaitRunGate();
    WaitWorkGate();
  }
}

void TTimeThread::RunWork() {
  if (TimeThreadWork) TimeThreadWork->Execute();
}

void TTimeThread::WaitRunGate() {
  std::unique_lock lock(FMutex);
  FWake.wait(lock, FTerminate.get_token(), [this] { return FRunGateOpen; });
}

void TTimeThread::WaitWorkGate() {
  std::unique_lock lock(FMutex);
  FWake.wait(lock, FTerminate.get_token(), [this] { return FWorkGateOpen; });
}

bool TTimeThread::WaitPeriod() {
  std::stop_token stop = FTerminate.get_token();
  std::unique_lock lock(FMutex);
  // TimCyc is read anew at each wait: with 500, the thread waits up to 500 ms. With a negative
  // value, it waits only for ActiveThread or Terminate.
  const int cycle = FTimCyc.load();
  if (cycle < 0)
    FWake.wait(lock, stop, [this] { return FActive; });
  else
    FWake.wait_for(lock, stop, std::chrono::milliseconds(cycle), [this] { return FActive; });
  // One ActiveThread call is used up by one wait, so a later wait runs its full period again.
  FActive = false;
  return !stop.stop_requested();
}

void TTimeThread::StartThread() {
  {
    std::lock_guard lock(FMutex);
    FRunGateOpen = true;
  }
  FWake.notify_all();
}

void TTimeThread::PauseThread() {
  std::lock_guard lock(FMutex);
  FRunGateOpen = false;
}

void TTimeThread::Work() {
  {
    std::lock_guard lock(FMutex);
    FWorkGateOpen = true;
  }
  FWake.notify_all();
}

void TTimeThread::StopWork() {
  std::lock_guard lock(FMutex);
  FWorkGateOpen = false;
}

void TTimeThread::ActiveThread() {
  {
    std::lock_guard lock(FMutex);
    FActive = true;
  }
  FWake.notify_all();
}

bool TTimeThread::IsPaused() const {
  std::lock_guard lock(FMutex);
  return !FRunGateOpen;
}

bool TTimeThread::IsTerminated() const {
  return FTerminate.stop_requested();
}

bool TTimeThread::IsFinished() const {
  std::lock_guard lock(FMutex);
  return FFinished;
}

bool TTimeThread::WaitForFinished(std::chrono::milliseconds aTimeout) const {
  std::unique_lock lock(FMutex);
  return FWake.wait_for(lock, aTimeout, [this] { return FFinished; });
}

bool TTimeThread::IsOwnThread() const {
  return FThread.get_id() == std::this_thread::get_id();
}

void TTimeThread::Terminate(bool IsForceExit) {
  {
    std::lock_guard lock(FMutex);
    FRunGateOpen = true;
    FWorkGateOpen = true;
  }
  // Wakes every wait of the thread, including waits inside a pass that use
  // GetStopToken().
  FTerminate.request_stop();
  FWake.notify_all();
  // A non-forced call returns here. A call from the worker thread itself never waits, because the
  // thread cannot end while it is still inside Terminate.
  if (!IsForceExit || !FThread.joinable() || IsOwnThread()) return;
  if (WaitForFinished(ForceExitWait)) return;
  qWarning("TTimeThread: the thread did not end within %lld ms of a forced terminate",
           static_cast<long long>(ForceExitWait.count()));
  OnDOForceExit();
}

void TTimeThread::SetOnForceExit(TOnForceExit aOnForceExit) {
  std::lock_guard lock(FMutex);
  FOnForceExit = std::move(aOnForceExit);
}

void TTimeThread::OnDOForceExit() {
  TOnForceExit handler;
  {
    std::lock_guard lock(FMutex);
    // The handler is copied under the lock and called outside it, so it may call SetOnForceExit
    // without a deadlock.
    handler = FOnForceExit;
  }
  if (handler) handler();
}
