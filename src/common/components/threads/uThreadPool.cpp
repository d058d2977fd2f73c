/*
 * Holds a fixed set of TThreadInPool workers and a queue of owned requests. AddRequest pushes a
 * request and raises a count under FSignalMutex. Each worker consumes one count, passes the
 * request gate, takes the first untaken request in queue order and frees it after running it.
 * FSignal serves every wait on FSignalMutex: request counts, the gate and thread ends.
 */
#include "uThreadPool.h"

#include <QtGlobal>
#include <algorithm>

TPoolofThreads::TPoolofThreads(int aThreadsCount, TPoolEvents aEvents)
    : ThreadsCount(aThreadsCount), FEvents(std::move(aEvents)) {
  std::lock_guard lock(csThreadManagment);
  for (int i = 0; i < aThreadsCount; ++i) {
    auto thread = std::make_unique<TThreadInPool>(*this);
    // Start blocks until the thread has initialised, so the threads initialise one after another.
    thread->Start();
    ThreadList.push_back(std::move(thread));
  }
}

TPoolofThreads::~TPoolofThreads() {
  std::vector<std::unique_ptr<TThreadInPool>> threads;
  {
    // Joining happens outside the lock: a finishing thread takes it.
    std::lock_guard lock(csThreadManagment);
    threads.swap(ThreadList);
  }
  // Terminate lets a request under way finish; nothing here interrupts it.
  for (auto& thread : threads) thread->Terminate();
  {
    std::unique_lock lock(FSignalMutex);
    // The predicate is checked under FSignalMutex, which ThreadFinished also takes, so a thread
    // that ends just before the wait is not missed.
    const bool ended = FSignal.wait_for(lock, TimeWaitForExitingThreads, [&threads] {
      return std::all_of(threads.begin(), threads.end(),
                         [](const auto& thread) { return thread->IsFinished(); });
    });
    if (!ended)
      qWarning("TPoolofThreads: threads still run a request %lld ms after termination",
               static_cast<long long>(TimeWaitForExitingThreads.count()));
  }
  // Each worker's destructor joins its thread, so this still waits for a thread that overran the
  // timeout.
  threads.clear();
  std::lock_guard lock(csWorkQueueManagment);
  // Requests still queued here are destroyed unrun.
  WorkQueue.clear();
}

bool TPoolofThreads::AddRequest(std::unique_ptr<TThreadPoolDataObject> aDataObject) {
  if (!aDataObject) return false;
  {
    std::lock_guard lock(csWorkQueueManagment);
    // Resetting these fields makes a reused object count as untaken.
    aDataObject->IsProcessed = false;
    aDataObject->ThreadInPool = nullptr;
    // The request is queued before its count is raised, so a woken worker finds it.
    WorkQueue.push_back(std::move(aDataObject));
  }
  {
    std::lock_guard lock(FSignalMutex);
    ++FRequestCount;
  }
  FSignal.notify_one();
  return true;
}

bool TPoolofThreads::FreeRequest(TThreadPoolDataObject* Request) {
  std::lock_guard lock(csWorkQueueManagment);
  auto it = std::find_if(WorkQueue.begin(), WorkQueue.end(),
                         [Request](const auto& queued) { return queued.get() == Request; });
  // A taken request belongs to its worker; only an untaken one can be withdrawn.
  if (it == WorkQueue.end() || (*it)->IsProcessed) return false;
  WorkQueue.erase(it);
  return true;
}

void TPoolofThreads::FreeTakenRequest(TThreadPoolDataObject* Request) {
  std::lock_guard lock(csWorkQueueManagment);
  WorkQueue.remove_if([Request](const auto& queued) { return queued.get() == Request; });
}

void TPoolofThreads::ClearRequest() {
  std::lock_guard lock(csWorkQueueManagment);
  // A taken request is not yet always in tcsProcessing, so "taken" is the
  // sound test for a request that is about to run or running.
  WorkQueue.remove_if([](const auto& queued) { return !queued->IsProcessed; });
}

void TPoolofThreads::LockRequestWork() {
  std::lock_guard lock(FSignalMutex);
  // Workers already past the gate still take and run a request; the others keep their consumed
  // count and wait at the gate.
  FRequestWorkOpen = false;
}

void TPoolofThreads::UnLockRequestWork() {
  {
    std::lock_guard lock(FSignalMutex);
    FRequestWorkOpen = true;
  }
  // Every worker waiting at the gate may go on at once, so all of them are notified.
  FSignal.notify_all();
}

void TPoolofThreads::SafeStop() {
  // Untaken requests go first so that no worker starts a new one; requests already running finish.
  ClearRequest();
  std::lock_guard lock(csThreadManagment);
  for (auto& thread : ThreadList) thread->Terminate();
}

bool TPoolofThreads::IsSafeStopped() {
  std::lock_guard lock(csThreadManagment);
  // An empty thread list counts as stopped.
  return std::all_of(ThreadList.begin(), ThreadList.end(),
                     [](const auto& thread) { return thread->IsFinished(); });
}

int TPoolofThreads::QueueCount() {
  std::lock_guard lock(csWorkQueueManagment);
  // Taken requests that are still running are counted too, since they stay queued until freed.
  return static_cast<int>(WorkQueue.size());
}

bool TPoolofThreads::WaitForRequest(std::stop_token stop) {
  std::unique_lock lock(FSignalMutex);
  // The wait returns its predicate, false only when a stop ends it with no count pending; each
  // true return consumes one count.
  if (!FSignal.wait(lock, stop, [this] { return FRequestCount > 0; })) return false;
  --FRequestCount;
  return true;
}

bool TPoolofThreads::WaitRequestGate(std::stop_token stop) {
  std::unique_lock lock(FSignalMutex);
  return FSignal.wait(lock, stop, [this] { return FRequestWorkOpen; });
}

TThreadPoolDataObject* TPoolofThreads::GetRequest(TThreadInPool& aThread) {
  std::lock_guard lock(csWorkQueueManagment);
  for (auto& queued : WorkQueue) {
    // Skipping taken requests gives first-in, first-out order among the untaken ones.
    if (queued->IsProcessed) continue;
    queued->IsProcessed = true;
    queued->ThreadInPool = &aThread;
    return queued.get();
  }
  return nullptr;
}

void TPoolofThreads::DoProcessed() {
  bool queueEmpty;
  {
    std::lock_guard lock(csWorkQueueManagment);
    // This is checked after the worker's own request was freed, so running the last request
    // reports an empty queue.
    queueEmpty = WorkQueue.empty();
  }
  if (queueEmpty) DoQueueEmpty(TQueueEmptyKind::ekQueueEmpty);
  bool anyProcessing;
  {
    std::lock_guard lock(csThreadManagment);
    anyProcessing = std::any_of(ThreadList.begin(), ThreadList.end(), [](const auto& thread) {
      return thread->CurState() == TThreadState::tcsProcessing;
    });
  }
  // The calling worker is already in tcsProcessed, so with one worker and one request both events
  // fire in the same call. During destruction ThreadList is empty, so this event fires as well.
  if (!anyProcessing) DoQueueEmpty(TQueueEmptyKind::ekProcessingFinished);
}

void TPoolofThreads::ThreadFinished() {
  // Taking the lock orders this thread's end before the destructor's check.
  { std::lock_guard lock(FSignalMutex); }
  FSignal.notify_all();
}

void TPoolofThreads::DoThreadInitializing(TThreadInPool& aThread) {
  // Events run on the calling worker thread; an unset event is skipped.
  if (FEvents.OnThreadInitializing) FEvents.OnThreadInitializing(aThread);
}

void TPoolofThreads::DoThreadFinalizing(TThreadInPool& aThread) {
  if (FEvents.OnThreadFinalizing) FEvents.OnThreadFinalizing(aThread);
}

void TPoolofThreads::DoProcessRequest(TThreadInPool& aThread, TThreadPoolDataObject& aRequest) {
  if (FEvents.OnProcessRequest) FEvents.OnProcessRequest(aThread, aRequest);
}

void TPoolofThreads::DoQueueEmpty(TQueueEmptyKind aKind) {
  if (FEvents.OnQueueEmpty) FEvents.OnQueueEmpty(aKind);
}
