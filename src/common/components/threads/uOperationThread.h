#pragma once

#include "uCriticalSection.h"
#include "uOperationCommandList.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <stop_token>
#include <thread>
#include <utility>

// A thread that carries out queued commands in order. It sleeps until a
// command is added (AddOperation ends the wait), then DoOperation moves the
// whole queue into DoOperationCommandList; a descendant calls the base
// DoOperation first and then carries the copied commands out by name.
//
// The loop calls virtual operations, so the thread may only run while the
// whole object exists: it starts after construction (Create, or Start for a
// thread created suspended), and a descendant calls TerminateAndWait() first
// thing in its own destructor.
class TOperationThread {
 public:
  template <class TThread, class... TArgs>
  static std::unique_ptr<TThread> Create(bool CreateSuspended, TArgs&&... aArgs) {
    auto thread = std::make_unique<TThread>(std::forward<TArgs>(aArgs)...);
    if (!CreateSuspended) thread->Start();
    return thread;
  }

  TOperationThread() = default;
  TOperationThread(const TOperationThread&) = delete;
  TOperationThread& operator=(const TOperationThread&) = delete;
  virtual ~TOperationThread();

  // Starts a thread created suspended; later calls do nothing.
  void Start();

  // A new command at the end of the queue. Hold the thread's lock across the
  // call and the filling of the item, so the thread never sees it half filled.
  TOperationCommandItem& AddOperation();
  // Adds and fills a command in one locked step.
  void AddOperation(const QString& aCommandName, const QVariant& aCommandParameter = {});
  void ClearOperation();

  void Terminate();
  bool IsTerminated() const { return FTerminate.stop_requested(); }
  // Terminates the thread and joins it; the commands still queued are dropped.
  void TerminateAndWait();

  // For the thread's own timed steps: sleeps until Deadline, but wakes at
  // once when the thread is terminated (false then). New commands do not
  // end the sleep.
  bool SleepUntil(std::chrono::steady_clock::time_point Deadline);

  void lock() { FLock.lock(); }
  void unlock() { FLock.unlock(); }
  bool try_lock() { return FLock.try_lock(); }

 protected:
  virtual void Execute();
  // Base: under the thread's lock, replace DoOperationCommandList with the
  // queued commands in order and empty the queue.
  virtual void DoOperation();

  // The batch being carried out; touched only by the thread.
  TOperationCommandList DoOperationCommandList;

 private:
  TCriticalSection_ FLock;
  std::condition_variable_any FWake;
  TOperationCommandList OperationCommandList;
  std::stop_source FTerminate;
  std::jthread FThread;
};
