/*
 * Drives a loop on a std::jthread that stays paused until started. Each pass waits for the run
 * gate, then for the work signal, runs the work under the thread's lock and rests for
 * RestAfterRun. Every wait also ends on the stop source, so Terminate reaches the thread wherever
 * it waits. A finished flag under FStateMutex lets the owner wait for the end with a timeout.
 */
#include "uSignalThread.h"

#include "uThreadName.h"

#include <QtGlobal>

TSignalThread::TSignalThread(void* aOwnerThread, std::shared_ptr<TEvent> aWorkSignal)
    : OwnerThread(aOwnerThread), FWorkSignal(std::move(aWorkSignal)) {
  // With no signal given, the thread makes one of its own, so FWorkSignal is never null
  // afterwards.
  if (!FWorkSignal) FWorkSignal = std::make_shared<TEvent>(false, false);
}

TSignalThread::~TSignalThread() {
  // Terminate(false) only asks the thread to stop; the join then waits for any work run under way
  // to return.
  Terminate(false);
  if (FThread.joinable()) FThread.join();
  // Only now, with no run possible any more, the work object goes.
  FWork.reset();
}

void TSignalThread::SetThread(std::unique_ptr<TSignalThreadWork> aWork) {
  if (FThread.joinable()) {
    qWarning("TSignalThread::SetThread: the thread has already been started up");
    return;
  }
  FWork = std::move(aWork);
  if (FWork) FWork->SignalThread = this;
  // The thread starts even with no work attached; each pass then runs nothing.
  FThread = std::jthread([this] { Run(); });
}

void TSignalThread::Run() {
  TThreadName::SetCurrent("cy-SignalThread");
  std::stop_token stop = FTerminate.get_token();
  while (!stop.stop_requested()) {
    // Passing the gate leaves it raised; PauseThread lowers it, and the next pass waits here.
    FRunGate.WaitFor(stop);
    if (stop.stop_requested()) break;
    FWorkSignal->WaitFor(stop);
    if (stop.stop_requested()) break;
    {
      std::lock_guard run(FLock);
      if (FWork) FWork->Execute();
    }
    FRest.WaitFor(stop, RestAfterRun);
  }
  {
    std::lock_guard lock(FStateMutex);
    FFinished = true;
  }
  FStateChanged.notify_all();
}

void TSignalThread::StartThread() {
  FRunGate.SetEvent();
}

void TSignalThread::PauseThread() {
  FRunGate.ResetEvent();
}

void TSignalThread::ActiveThread() {
  FWorkSignal->SetEvent();
}

bool TSignalThread::IsFinished() const {
  std::lock_guard lock(FStateMutex);
  return FFinished;
}

bool TSignalThread::WaitForFinished(std::chrono::milliseconds aTimeout) const {
  std::unique_lock lock(FStateMutex);
  return FStateChanged.wait_for(lock, aTimeout, [this] { return FFinished; });
}

void TSignalThread::Terminate(bool IsForceExit) {
  FTerminate.request_stop();
  if (!IsForceExit || !FThread.joinable()) return;
  // On the worker itself, a wait for its own end could only time out, so the call returns at once.
  if (FThread.get_id() == std::this_thread::get_id()) return;
  if (WaitForFinished(ForceExitWait)) return;
  qWarning("TSignalThread: the thread did not end within %lld ms of a forced terminate",
           static_cast<long long>(ForceExitWait.count()));
  TOnForceExit handler;
  {
    std::lock_guard lock(FStateMutex);
    // The handler is copied under FStateMutex and run outside it, so it can call IsFinished or
    // SetOnForceExit without deadlocking.
    handler = FOnForceExit;
  }
  if (handler) handler();
}

void TSignalThread::SetOnForceExit(TOnForceExit aOnForceExit) {
  std::lock_guard lock(FStateMutex);
  FOnForceExit = std::move(aOnForceExit);
}
