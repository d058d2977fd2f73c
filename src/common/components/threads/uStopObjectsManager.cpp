/*
 * Execute asks every listed object to stop, pins the coordinator through FSelf and starts a timed
 * check thread whose work calls back into it. Completion (CompleteOnMainThread) and Cancel each
 * take FSelf under FStateMutex; whichever runs second finds it empty. The taken reference travels
 * in a queued call to the GUI thread, where the completion runs and the last reference may go.
 */
#include "uStopObjectsManager.h"

#include "uCheckStopWork.h"
#include "uMainThread.h"

#include <QtGlobal>
#include <thread>

std::shared_ptr<TStopObjectsManager> TStopObjectsManager::Create() {
  // TCreateKey is private, so only Create can build a coordinator, and every coordinator lives in
  // a shared_ptr, as shared_from_this in Execute requires.
  return std::make_shared<TStopObjectsManager>(TCreateKey{});
}

TStopObjectsManager::TStopObjectsManager(TCreateKey)
    : CheckStopThread(std::make_unique<TTimeThread>(this, CheckStopThreadCyc)) {
  // The check work is bound to this coordinator; its thread is only created here and does not
  // start until Execute.
  CheckStopThread->SetThread(std::make_unique<TCheckStopWork>(*this));
}

TStopObjectsManager::~TStopObjectsManager() {
  // A check thread that is already ending (after completion or Cancel) is
  // joined at once; one never started runs its check once, sees itself
  // terminated and ends.
  CheckStopThread->Terminate(true);
  CheckStopThread.reset();
}

void TStopObjectsManager::Init() {
  std::lock_guard lock(csStoppedObjectsList);
  StoppedObjectsList.clear();
}

void TStopObjectsManager::AddStoppedObject(std::shared_ptr<ISafeStopObject> aObject) {
  if (!aObject) return;
  std::lock_guard lock(csStoppedObjectsList);
  StoppedObjectsList.push_back(std::move(aObject));
}

void TStopObjectsManager::SetOnAllObjectsStopped(std::function<void()> aOnAllObjectsStopped) {
  std::lock_guard lock(FStateMutex);
  FOnAllObjectsStopped = std::move(aOnAllObjectsStopped);
}

void TStopObjectsManager::Execute() {
  {
    std::lock_guard lock(FStateMutex);
    // FStartedAt is never cleared, so a coordinator that has completed or been cancelled also
    // refuses a second Execute.
    if (FStartedAt) {
      qWarning("TStopObjectsManager::Execute: this stop has already been executed");
      return;
    }
    FSelf = shared_from_this();
    FStartedAt = std::chrono::steady_clock::now();
  }
  // All objects are asked to stop before the first check, so no check ever sees an object that has
  // not yet been asked.
  StopAllObject();
  CheckStopThread->StartThread();
}

void TStopObjectsManager::StopAllObject() {
  std::lock_guard lock(csStoppedObjectsList);
  for (auto& object : StoppedObjectsList) object->SafeStop();
}

bool TStopObjectsManager::IsStoppedAllObjects() {
  std::lock_guard lock(csStoppedObjectsList);
  bool first = true;
  for (auto& object : StoppedObjectsList) {
    // Between objects the thread yields, giving the stopping objects' threads a turn.
    if (!first) std::this_thread::yield();
    first = false;
    if (!object->IsSafeStopped()) return false;
  }
  return true;
}

bool TStopObjectsManager::IsExecuting() const {
  std::lock_guard lock(FStateMutex);
  return FSelf != nullptr;
}

std::chrono::milliseconds TStopObjectsManager::RunningTime() const {
  std::lock_guard lock(FStateMutex);
  // This is zero before Execute; afterwards it keeps counting, even past completion, so 450 ms
  // after Execute it returns 450.
  if (!FStartedAt) return std::chrono::milliseconds::zero();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               *FStartedAt);
}

void TStopObjectsManager::CompleteOnMainThread() {
  std::shared_ptr<TStopObjectsManager> self;
  std::function<void()> completion;
  {
    std::lock_guard lock(FStateMutex);
    // Moving FSelf out settles the race with Cancel, because only one of the two gets a non-null
    // reference to release. The completion is copied, so FOnAllObjectsStopped stays set.
    self = std::move(FSelf);
    completion = FOnAllObjectsStopped;
  }
  if (!self) return;  // cancelled meanwhile
  ReleaseOnMainThread(std::move(self), std::move(completion));
}

void TStopObjectsManager::Cancel() {
  std::shared_ptr<TStopObjectsManager> self;
  {
    std::lock_guard lock(FStateMutex);
    self = std::move(FSelf);
  }
  // This only requests the stop; the check thread is joined when the coordinator is freed.
  CheckStopThread->Terminate(false);
  if (self) ReleaseOnMainThread(std::move(self), nullptr);
}

void TStopObjectsManager::ReleaseOnMainThread(std::shared_ptr<TStopObjectsManager>&& aSelf,
                                              std::function<void()>&& aCompletion) {
  // No reference may stay behind on this thread: the last one must go on the
  // GUI thread, where freeing the coordinator joins its check thread.
  std::function<void()> deliver = [self = std::move(aSelf),
                                   completion = std::move(aCompletion)]() mutable {
    // The completion is run and dropped before the reference, so anything it captured is gone
    // before the coordinator can be freed.
    if (completion) completion();
    completion = nullptr;
    self.reset();
  };
  // On failure Queue leaves deliver untouched, so deliver still holds the reference that is kept
  // below.
  if (TMainThread::Queue(std::move(deliver))) return;
  qCritical("TStopObjectsManager: no application object; the stop cannot complete");
  // Keep the coordinator alive rather than free it on its own check thread.
  std::lock_guard lock(FStateMutex);
  FStranded = std::move(deliver);
}
