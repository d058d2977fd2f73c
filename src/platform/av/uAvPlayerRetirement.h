#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class TAvPlayerCore;

// Ends players without making their owner wait: a retired player is asked
// to stop at once and joined on a thread of its own, so a click on "停止"
// never waits for a player that is still opening an address or leaving a
// sound server. The destructor waits for every retired player.
class TAvPlayerRetirement {
 public:
  TAvPlayerRetirement();
  ~TAvPlayerRetirement();
  TAvPlayerRetirement(const TAvPlayerRetirement&) = delete;
  TAvPlayerRetirement& operator=(const TAvPlayerRetirement&) = delete;

  void Retire(std::unique_ptr<TAvPlayerCore> Player);
  // No retired player is still running. Any thread.
  bool IsIdle() const;
  // Waits until every retired player has ended (tests, shut-down).
  void WaitIdle();

 private:
  void Run(std::stop_token Stop);

  mutable std::mutex FLock;
  std::condition_variable_any FWake;
  std::condition_variable FIdle;
  std::deque<std::unique_ptr<TAvPlayerCore>> FQueue;  // under FLock
  int FEnding = 0;                                    // under FLock
  std::jthread FThread;
};
