/*
 * Runs one work object once on a std::jthread, then destroys it on that thread and sets a finished
 * flag under FMutex, which IsFinished and WaitForFinished read. Terminate only raises a stop
 * source, and the work must watch that source itself.
 */
#include "uSimpleThread.h"

#include "uThreadName.h"

#include <QtGlobal>

TSimpleThread::TSimpleThread(void* aOwnerThread) : OwnerThread(aOwnerThread) {}

TSimpleThread::~TSimpleThread() {
  Terminate(false);
  // The join waits for Execute to return; a work that ignores the stop token keeps the destructor
  // waiting.
  if (FThread.joinable()) FThread.join();
}

void TSimpleThread::SetThread(std::unique_ptr<TSimpleThreadWork> aWork) {
  if (FThread.joinable()) {
    qWarning("TSimpleThread::SetThread: the thread has already been started");
    return;
  }
  FWork = std::move(aWork);
  if (FWork) FWork->SimpleThread = this;
}

void TSimpleThread::StartThread() {
  // A thread that has already ended still counts as joinable, so the work never runs twice.
  if (FThread.joinable()) return;
  FThread = std::jthread([this] { Run(); });
}

void TSimpleThread::Run() {
  TThreadName::SetCurrent("cy-SimpleThread");
  // With no work attached, the thread ends at once and still reports itself finished.
  if (FWork) FWork->Execute();
  // The work's destructor is how the owner learns that the thread is done.
  FWork.reset();
  {
    std::lock_guard lock(FMutex);
    FFinished = true;
  }
  FWake.notify_all();
}

bool TSimpleThread::IsFinished() const {
  std::lock_guard lock(FMutex);
  return FFinished;
}

bool TSimpleThread::WaitForFinished(std::chrono::milliseconds aTimeout) const {
  std::unique_lock lock(FMutex);
  return FWake.wait_for(lock, aTimeout, [this] { return FFinished; });
}

void TSimpleThread::Terminate(bool IsForceExit) {
  FTerminate.request_stop();
  if (!IsForceExit || !FThread.joinable()) return;
  if (FThread.get_id() == std::this_thread::get_id()) return;
  if (WaitForFinished(ForceExitWait)) return;
  qWarning("TSimpleThread: the thread did not end within %lld ms of a forced terminate",
           static_cast<long long>(ForceExitWait.count()));
  TOnForceExit handler;
  {
    std::lock_guard lock(FMutex);
    // The handler is copied under the lock and called outside it, so it may call back into this
    // object.
    handler = FOnForceExit;
  }
  if (handler) handler();
}

void TSimpleThread::SetOnForceExit(TOnForceExit aOnForceExit) {
  std::lock_guard lock(FMutex);
  FOnForceExit = std::move(aOnForceExit);
}
