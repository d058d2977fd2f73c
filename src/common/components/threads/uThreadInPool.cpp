/*
 * Each pool thread initialises through the pool and then loops until stopped: it takes one request
 * count, passes the gate, takes and runs the first untaken request and reports it. When stopped,
 * it finalises, marks itself finished and wakes the pool.
 */
#include "uThreadInPool.h"

#include "uThreadName.h"

#include "uThreadPool.h"
#include "uThreadPoolDataObject.h"

TThreadInPool::TThreadInPool(TPoolofThreads& aPool) : Pool(aPool) {}

TThreadInPool::~TThreadInPool() {
  Terminate();
  if (FThread.joinable()) FThread.join();
}

void TThreadInPool::Start() {
  FThread = std::jthread([this] { Run(); });
  // A default stop_token can never be stopped, so this waits only for Run to finish
  // DoThreadInitializing.
  hInitFinished.WaitFor(std::stop_token{});
}

void TThreadInPool::Run() {
  TThreadName::SetCurrent("cy-PoolThread");
  FCurState = TThreadState::tcsInitializing;
  Pool.DoThreadInitializing(*this);
  hInitFinished.SetEvent();
  std::stop_token stop = FTerminate.get_token();
  while (!stop.stop_requested()) {
    FCurState = TThreadState::tcsWaiting;
    if (!Pool.WaitForRequest(stop)) break;
    ProcessWork(stop);
    std::this_thread::yield();
  }
  FCurState = TThreadState::tcsTerminating;
  Pool.DoThreadFinalizing(*this);
  // FFinished is set before ThreadFinished, so the pool's destructor sees it when woken.
  FFinished = true;
  Pool.ThreadFinished();
}

void TThreadInPool::ProcessWork(std::stop_token stop) {
  // A stop during this wait leaves the request queued and untaken.
  if (!Pool.WaitRequestGate(stop)) return;
  TThreadPoolDataObject* request = Pool.GetRequest(*this);
  // The queue may have been cleared after this thread was woken.
  if (request == nullptr) return;
  FCurState = TThreadState::tcsProcessing;
  Pool.DoProcessRequest(*this, *request);
  request->Execute();
  // Freeing destroys the request, and the pointer is not used after this line.
  Pool.FreeTakenRequest(request);
  FCurState = TThreadState::tcsProcessed;
  Pool.DoProcessed();
}
