#pragma once

#include "uEvent.h"

#include <atomic>
#include <stop_token>
#include <thread>

class TPoolofThreads;
class TThreadPoolDataObject;

// tcsGetting and tcsCheckingDown are never entered; they keep the state
// numbers stable for anything that logs them.
enum class TThreadState {
  tcsInitializing,
  tcsWaiting,
  tcsGetting,
  tcsProcessing,
  tcsProcessed,
  tcsTerminating,
  tcsCheckingDown
};

// One worker of a TPoolofThreads. It waits for a queued request (or for its
// termination), passes the pool's request gate, takes the first request no
// other thread has taken, runs it and has the pool free it.
// The pool creates, owns and joins its threads.
class TThreadInPool {
 public:
  explicit TThreadInPool(TPoolofThreads& aPool);
  TThreadInPool(const TThreadInPool&) = delete;
  TThreadInPool& operator=(const TThreadInPool&) = delete;
  ~TThreadInPool();

  // Starts the thread and returns once it has initialised.
  void Start();
  // Asks the thread to end; a request under way is finished first.
  void Terminate() { FTerminate.request_stop(); }
  bool IsTerminated() const { return FTerminate.stop_requested(); }
  bool IsFinished() const { return FFinished.load(); }
  TThreadState CurState() const { return FCurState.load(); }

  TPoolofThreads& Pool;

 private:
  void Run();
  void ProcessWork(std::stop_token stop);

  std::atomic<TThreadState> FCurState{TThreadState::tcsInitializing};
  std::atomic<bool> FFinished{false};
  TEvent hInitFinished{true, false};
  std::stop_source FTerminate;
  std::jthread FThread;
};
