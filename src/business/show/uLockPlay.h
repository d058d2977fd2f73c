#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class TShowAndDesignControl;

// The view lock of a running show: while locked, the recording stays on
// the view that was showing whatever view the user switches to, and may
// also be paused.
class TLockPlay {
 public:
  // 0 not locked, 1 the shown view is locked, 2 locked and paused.
  enum : std::int32_t { lsUnlocked = 0, lsLocked = 1, lsLockedPaused = 2 };

  explicit TLockPlay(TShowAndDesignControl& aShowAndDesignControl)
      : ShowAndDesignControl(aShowAndDesignControl) {}

  // Locks or unlocks depending on whether a view is locked; returns the new
  // LockStatus. Does nothing while no show runs.
  std::int32_t Execute();
  void Lock();
  void UnLock();

  // The button caption for a status: "锁定视图" or "解锁视图".
  static const char* CaptionOf(std::int32_t aLockStatus);

  // Asks the user how to lock ("锁定视图" dialog): nullopt when cancelled,
  // otherwise whether the picture should pause. Unset: the lock is refused.
  std::function<std::optional<bool>()> AskLockOptions;

  std::int32_t LockStatus = lsUnlocked;

 private:
  TShowAndDesignControl& ShowAndDesignControl;
};
