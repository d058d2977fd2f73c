#pragma once

#include "uCriticalSection.h"
#include "uThreadInPool.h"
#include "uThreadPoolDataObject.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

enum class TQueueEmptyKind { ekQueueEmpty, ekProcessingFinished };

// Notifications of a pool, raised on the pool thread concerned. They are
// given at creation because the threads start inside the constructor.
struct TPoolEvents {
  std::function<void(TThreadInPool&)> OnThreadInitializing;
  std::function<void(TThreadInPool&)> OnThreadFinalizing;
  std::function<void(TThreadInPool&, TThreadPoolDataObject&)> OnProcessRequest;
  std::function<void(TQueueEmptyKind)> OnQueueEmpty;
};

// A fixed set of worker threads serving a queue of requests. Every queued
// request is run exactly once, by the first thread that takes it, and then
// freed. The request gate lets the owner hold every thread back before it
// takes a request, without stopping the threads, while it changes what the
// queued requests refer to.
class TPoolofThreads {
 public:
  explicit TPoolofThreads(int aThreadsCount, TPoolEvents aEvents = {});
  TPoolofThreads(const TPoolofThreads&) = delete;
  TPoolofThreads& operator=(const TPoolofThreads&) = delete;
  // Terminates every thread, waits up to TimeWaitForExitingThreads for them
  // (and reports those still running a request), joins them all, then frees
  // the queued requests unrun.
  ~TPoolofThreads();

  // The pool owns the request from now on. True unless given no request.
  bool AddRequest(std::unique_ptr<TThreadPoolDataObject> aDataObject);
  // Removes and frees a queued request. A request a thread has already taken
  // is left to that thread (false): freeing it would pull it from under the run.
  bool FreeRequest(TThreadPoolDataObject* Request);
  // Removes and frees every request no thread has taken yet.
  void ClearRequest();
  void LockRequestWork();    // close the request gate
  void UnLockRequestWork();  // open it
  // Clears the queue and asks every thread to end; a thread running a request
  // finishes it first. Does not wait.
  void SafeStop();
  // True once no thread of the pool runs any more.
  bool IsSafeStopped();

  int QueueCount();

  int ThreadsCount;
  std::chrono::milliseconds TimeWaitForExitingThreads{200};

 private:
  friend class TThreadInPool;

  // Not virtual: the threads run from inside the constructor, before any
  // derived class exists; subscribers go through TPoolEvents instead.
  void DoThreadInitializing(TThreadInPool& aThread);
  void DoThreadFinalizing(TThreadInPool& aThread);
  void DoProcessRequest(TThreadInPool& aThread, TThreadPoolDataObject& aRequest);
  void DoQueueEmpty(TQueueEmptyKind aKind);

  // For the pool threads.
  bool WaitForRequest(std::stop_token stop);
  bool WaitRequestGate(std::stop_token stop);
  TThreadPoolDataObject* GetRequest(TThreadInPool& aThread);
  void FreeTakenRequest(TThreadPoolDataObject* Request);
  void DoProcessed();
  void ThreadFinished();

  const TPoolEvents FEvents;
  TCriticalSection_ csWorkQueueManagment;
  TCriticalSection_ csThreadManagment;
  std::list<std::unique_ptr<TThreadPoolDataObject>> WorkQueue;
  std::vector<std::unique_ptr<TThreadInPool>> ThreadList;

  // The request count (one per queued request) and the request gate, with the
  // wake-up both share.
  std::mutex FSignalMutex;
  std::condition_variable_any FSignal;
  std::int64_t FRequestCount = 0;
  bool FRequestWorkOpen = true;
};
