/*
 * Runs a loop on a std::jthread that sleeps on FWake under FLock until the command queue is
 * non-empty, then hands over to the virtual DoOperation. AddOperation fills the queue and wakes
 * the loop. Terminate raises the stop source and wakes the loop too. SleepUntil lets the thread's
 * own steps wait on the same condition, so a stop cuts them short.
 */
#include "uOperationThread.h"

#include "uThreadName.h"

#include <mutex>

TOperationThread::~TOperationThread() {
  TerminateAndWait();
}

void TOperationThread::Start() {
  // Once a thread exists, even one that has already ended, a further Start does nothing.
  if (FThread.joinable()) return;
  FThread = std::jthread([this] {
    TThreadName::SetCurrent("cy-OperThread");
    Execute();
  });
}

void TOperationThread::Execute() {
  std::stop_token stop = FTerminate.get_token();
  while (!stop.stop_requested()) {
    {
      std::unique_lock lock(FLock);
      // The wait ends on a queued command or on a stop request; both are rechecked under FLock, so
      // a notify sent before the wait begins is not lost.
      FWake.wait(lock, stop, [this] { return OperationCommandList.Count() > 0; });
    }
    // A stop while commands are still queued leaves them unrun.
    if (stop.stop_requested()) break;
    DoOperation();
  }
}

void TOperationThread::DoOperation() {
  std::lock_guard lock(FLock);
  // The previous batch is dropped first, so a descendant sees only the commands queued since the
  // last pass.
  DoOperationCommandList.Clear();
  for (int i = 0; i < OperationCommandList.Count(); ++i) {
    const TOperationCommandItem& queued = OperationCommandList.GetItem(i);
    TOperationCommandItem& copy = DoOperationCommandList.Add();
    copy.CommandName = queued.CommandName;
    copy.CommandParameter = queued.CommandParameter;
  }
  OperationCommandList.Clear();
}

TOperationCommandItem& TOperationThread::AddOperation() {
  std::lock_guard lock(FLock);
  TOperationCommandItem& item = OperationCommandList.Add();
  // The thread wakes only once the caller, having filled the item, lets go
  // of the lock.
  FWake.notify_all();
  return item;
}

void TOperationThread::AddOperation(const QString& aCommandName,
                                    const QVariant& aCommandParameter) {
  // The outer lock spans the add and both assignments, so the woken thread cannot copy the item
  // before it is filled.
  std::lock_guard lock(FLock);
  TOperationCommandItem& item = AddOperation();
  item.CommandName = aCommandName;
  item.CommandParameter = aCommandParameter;
}

void TOperationThread::ClearOperation() {
  std::lock_guard lock(FLock);
  OperationCommandList.Clear();
}

void TOperationThread::Terminate() {
  FTerminate.request_stop();
  FWake.notify_all();
}

void TOperationThread::TerminateAndWait() {
  Terminate();
  // Joining from the thread itself would throw, so a call made on the worker only requests the
  // stop.
  if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id()) FThread.join();
}

bool TOperationThread::SleepUntil(std::chrono::steady_clock::time_point Deadline) {
  std::unique_lock lock(FLock);
  // The predicate is always false: a notify from AddOperation wakes this wait only for it to sleep
  // again, so only the deadline or a stop request ends it.
  FWake.wait_until(lock, FTerminate.get_token(), Deadline, [] { return false; });
  return !IsTerminated();
}
