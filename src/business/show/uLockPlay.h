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
  enum class TLockStatus : std::int32_t {
    Unlocked = 0,
    Locked = 1,        // the shown view stays on the recording
    LockedPaused = 2,  // and the show is paused
  };

  explicit TLockPlay(TShowAndDesignControl& aShowAndDesignControl)
      : ShowAndDesignControl(aShowAndDesignControl) {}

  // Locks or unlocks depending on whether a view is locked; returns the new
  // LockStatus. Does nothing while no show runs.
  TLockStatus Execute();
  void Lock();
  void UnLock();

  // The button caption for a status: "锁定视图" or "解锁视图".
  static const char* CaptionOf(TLockStatus aLockStatus);

  // Asks the user how to lock ("锁定视图" dialog): nullopt when cancelled,
  // otherwise whether the picture should pause. Unset: the lock is refused.
  std::function<std::optional<bool>()> AskLockOptions;

  TLockStatus LockStatus = TLockStatus::Unlocked;

 private:
  TShowAndDesignControl& ShowAndDesignControl;
};
