#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "common/components/timer/uIntervalTimer.h"

// A clock that only moves when the test says so, and timers that count down
// on it. The timers' enable/interval semantics are the real ones; only the
// countdown is simulated.
class TManualClock {
 public:
  class Timer : public TIntervalTimer {
   public:
    explicit Timer(TManualClock* clock) : FClock(clock) { clock->FTimers.push_back(this); }
    ~Timer() override {
      auto& v = FClock->FTimers;
      v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    long long Deadline = -1;
    void FireNow() { Fire(); }

   protected:
    void RestartCountdown(int ms) override { Deadline = FClock->Now + ms; }
    void StopCountdown() override { Deadline = -1; }

   private:
    TManualClock* FClock;
  };

  std::unique_ptr<TIntervalTimer> MakeTimer() { return std::make_unique<Timer>(this); }

  // Moves time forward, firing every countdown that runs out on the way, in
  // time order; a repeating timer that stays enabled counts down again.
  void Advance(long long ms) {
    const long long end = Now + ms;
    for (;;) {
      Timer* next = nullptr;
      for (Timer* t : FTimers)
        if (t->Deadline >= 0 && t->Deadline <= end && (!next || t->Deadline < next->Deadline))
          next = t;
      if (!next) break;
      Now = next->Deadline;
      next->Deadline = next->Interval() > 0 ? Now + next->Interval() : -1;
      next->FireNow();
    }
    Now = end;
  }

  long long Now = 0;

 private:
  std::vector<Timer*> FTimers;
};
