/*
 * A single worker thread takes the states from FStates in the order reported and sends each
 * through SetPlayingState with the lock released, so Report never waits on the network. FBusy
 * marks a send under way so Flush also waits for it. Stopping wakes the worker, which leaves
 * without sending what is still queued.
 */
#include "business/webservice/uPlayingStateReporter.h"

#include "business/webservice/uVWebservice.h"

TPlayingStateReporter::TPlayingStateReporter(TVWebservice& aUsers)
    : FUsers(aUsers), FThread([this] { run(); }) {}

TPlayingStateReporter::~TPlayingStateReporter() {
  {
    std::lock_guard lock(FLock);
    FStop = true;
  }
  FWake.notify_all();
  FThread.join();
}

void TPlayingStateReporter::Report(int PlayingState) {
  {
    std::lock_guard lock(FLock);
    FStates.push_back(PlayingState);
  }
  FWake.notify_all();
}

void TPlayingStateReporter::Flush() {
  std::unique_lock lock(FLock);
  FIdle.wait(lock, [this] { return (FStates.empty() && !FBusy) || FStop; });
}

void TPlayingStateReporter::run() {
  std::unique_lock lock(FLock);
  for (;;) {
    FWake.wait(lock, [this] { return FStop || !FStates.empty(); });
    if (FStop) break;
    const int state = FStates.front();
    FStates.pop_front();
    FBusy = true;
    // Released for the call, so Report and Flush can take the lock meanwhile.
    lock.unlock();
    FUsers.SetPlayingState(state);
    lock.lock();
    FBusy = false;
    FIdle.notify_all();
  }
  FIdle.notify_all();
}
