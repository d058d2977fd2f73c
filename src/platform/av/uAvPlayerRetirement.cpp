/*
 * Retire asks a player to stop and queues it. A worker thread started by the constructor takes
 * players one at a time and destroys them outside the lock, which joins their threads. FEnding
 * counts the player being destroyed, so IsIdle and WaitIdle report idle only when the queue is
 * empty and no player is still ending.
 */
#include "platform/av/uAvPlayerRetirement.h"

#include "platform/av/uAvPlayerCore.h"

TAvPlayerRetirement::TAvPlayerRetirement() : FThread([this](std::stop_token Stop) { Run(Stop); }) {}

TAvPlayerRetirement::~TAvPlayerRetirement() {
  // Whatever is still queued ends here, before the members go.
  FThread.request_stop();
  if (FThread.joinable()) FThread.join();
  std::deque<std::unique_ptr<TAvPlayerCore>> rest;
  {
    std::lock_guard lock(FLock);
    rest.swap(FQueue);
  }
  // Players still queued after the worker ends are destroyed here, outside the lock.
  rest.clear();
}

void TAvPlayerRetirement::Retire(std::unique_ptr<TAvPlayerCore> Player) {
  if (!Player) return;
  Player->RequestStop();
  {
    std::lock_guard lock(FLock);
    FQueue.push_back(std::move(Player));
  }
  FWake.notify_one();
}

bool TAvPlayerRetirement::IsIdle() const {
  std::lock_guard lock(FLock);
  return FQueue.empty() && FEnding == 0;
}

void TAvPlayerRetirement::WaitIdle() {
  std::unique_lock lock(FLock);
  FIdle.wait(lock, [this] { return FQueue.empty() && FEnding == 0; });
}

void TAvPlayerRetirement::Run(std::stop_token Stop) {
  std::unique_lock lock(FLock);
  while (!Stop.stop_requested()) {
    // wait returns false once a stop is requested, so the loop ends even with players queued.
    if (!FWake.wait(lock, Stop, [this] { return !FQueue.empty(); })) break;
    std::unique_ptr<TAvPlayerCore> player = std::move(FQueue.front());
    FQueue.pop_front();
    ++FEnding;
    lock.unlock();
    player.reset();  // joins its thread
    lock.lock();
    --FEnding;
    if (FQueue.empty()) FIdle.notify_all();
  }
  // Wakes WaitIdle callers as the worker ends.
  FIdle.notify_all();
}
