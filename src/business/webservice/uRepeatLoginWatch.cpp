/*
 * A thread wakes every FPeriod, or sooner on CheckNow, and calls IfRepeatLogin with the lock
 * released; only the first positive answer, caught by FSeen.exchange, calls FOnRepeatLogin. A
 * failed check counts as no repeat login.
 */
#include "business/webservice/uRepeatLoginWatch.h"

#include "business/webservice/uVWebservice.h"

TRepeatLoginWatch::TRepeatLoginWatch(TVWebservice& aUsers, std::chrono::milliseconds aPeriod,
                                     std::function<void()> aOnRepeatLogin)
    : FUsers(aUsers), FPeriod(aPeriod), FOnRepeatLogin(std::move(aOnRepeatLogin)) {
  // Started only after every member it reads has been set.
  FThread = std::thread([this] { run(); });
}

TRepeatLoginWatch::~TRepeatLoginWatch() {
  {
    std::lock_guard lock(FLock);
    FStop = true;
  }
  FWake.notify_all();
  FThread.join();
}

void TRepeatLoginWatch::CheckNow() {
  {
    std::lock_guard lock(FLock);
    FCheckNow = true;
  }
  FWake.notify_all();
}

void TRepeatLoginWatch::run() {
  std::unique_lock lock(FLock);
  while (!FStop) {
    // Times out after FPeriod as well, so a check runs each period without any request.
    FWake.wait_for(lock, FPeriod, [this] { return FStop || FCheckNow; });
    if (FStop) return;
    FCheckNow = false;
    lock.unlock();
    const auto found = FUsers.IfRepeatLogin();
    const bool first = found.Ok && found.Value && !FSeen.exchange(true);
    if (first && FOnRepeatLogin) FOnRepeatLogin();
    lock.lock();
  }
}
