#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class TVWebservice;

// Watches, off the window's thread, whether the account has logged in
// again elsewhere: every Period, and at once when asked (before a
// recording starts). The first time it sees so, it calls OnRepeatLogin (on
// its own thread; the caller posts it on). An unanswered check is no
// repeat login.
class TRepeatLoginWatch {
 public:
  TRepeatLoginWatch(TVWebservice& aUsers, std::chrono::milliseconds aPeriod,
                    std::function<void()> aOnRepeatLogin);
  ~TRepeatLoginWatch();
  TRepeatLoginWatch(const TRepeatLoginWatch&) = delete;
  TRepeatLoginWatch& operator=(const TRepeatLoginWatch&) = delete;

  // Checks soon, without waiting for it.
  void CheckNow();
  // What the checks have found so far.
  bool RepeatLoginSeen() const { return FSeen; }

 private:
  void run();

  TVWebservice& FUsers;
  const std::chrono::milliseconds FPeriod;
  const std::function<void()> FOnRepeatLogin;
  std::mutex FLock;
  std::condition_variable FWake;
  bool FStop = false;
  bool FCheckNow = false;
  std::atomic<bool> FSeen{false};
  std::thread FThread;
};
