#pragma once

#include "uCriticalSection.h"
#include "uISafeStopObject.h"
#include "uTimeThread.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Asks a set of objects to stop and reports, on the GUI thread, once all of
// them have stopped. Use: Create, Init, SetOnAllObjectsStopped, add the
// objects, Execute. While it runs the coordinator keeps itself alive; when all
// objects have stopped it runs OnAllObjectsStopped on the GUI thread as a
// queued call and releases itself there. The creator keeps only a weak_ptr,
// to recognise a stop that is still running.
//
// The kit sets no time limit: a caller that bounds the stop reads
// RunningTime() and may Cancel().
class TStopObjectsManager : public std::enable_shared_from_this<TStopObjectsManager> {
  struct TCreateKey {};

 public:
  static constexpr int CheckStopThreadCyc = 150;

  static std::shared_ptr<TStopObjectsManager> Create();
  explicit TStopObjectsManager(TCreateKey);
  TStopObjectsManager(const TStopObjectsManager&) = delete;
  TStopObjectsManager& operator=(const TStopObjectsManager&) = delete;
  ~TStopObjectsManager();

  void Init();  // empty the list
  // The list holds the objects until the coordinator is released, so that
  // an object dropped by its owner during the stop is still there to ask.
  void AddStoppedObject(std::shared_ptr<ISafeStopObject> aObject);
  // Set before Execute. Runs on the GUI thread.
  void SetOnAllObjectsStopped(std::function<void()> aOnAllObjectsStopped);

  // Calls SafeStop of every object in list order, then checks every
  // CheckStopThreadCyc ms, the first time at once.
  void Execute();
  // True for an empty list; otherwise asks the objects in list order and
  // answers false at the first one that has not stopped yet.
  bool IsStoppedAllObjects();

  bool IsExecuting() const;
  // Time since Execute; zero before it.
  std::chrono::milliseconds RunningTime() const;
  // Gives the stop up: no more checks, no completion event; the coordinator
  // releases itself on the GUI thread.
  void Cancel();

 private:
  friend class TCheckStopWork;

  void StopAllObject();
  // The check thread's last touch of this object: after the call the GUI
  // thread may free it at any moment.
  void CompleteOnMainThread();
  void ReleaseOnMainThread(std::shared_ptr<TStopObjectsManager>&& aSelf,
                           std::function<void()>&& aCompletion);

  TCriticalSection_ csStoppedObjectsList;
  std::vector<std::shared_ptr<ISafeStopObject>> StoppedObjectsList;

  mutable std::mutex FStateMutex;
  std::function<void()> FOnAllObjectsStopped;
  std::shared_ptr<TStopObjectsManager> FSelf;  // set while executing
  std::optional<std::chrono::steady_clock::time_point> FStartedAt;
  std::function<void()> FStranded;  // holds the coordinator when no GUI thread exists

  // Last member, so it is the first to go: the thread is joined while
  // everything it reads still exists.
  std::unique_ptr<TTimeThread> CheckStopThread;
};
