#include "business/show/uLockPlay.h"

#include "business/show/uShowAndDesignControl.h"
#include "entity/programme/uIScenePage.h"

std::int32_t TLockPlay::Execute() {
  if (ShowAndDesignControl.PlayState() == TShowAndDesignControl::psStopped) return LockStatus;
  IScenePage* pages = ShowAndDesignControl.Context().ScenePage;
  if (pages && pages->GetLockedPlayingViewItem())
    UnLock();
  else
    Lock();
  return LockStatus;
}

void TLockPlay::Lock() {
  const std::optional<bool> pause = AskLockOptions ? AskLockOptions() : std::nullopt;
  if (!pause) return;
  if (*pause) {
    ShowAndDesignControl.ShowPause();
    LockStatus = lsLockedPaused;
  } else {
    if (IScenePage* pages = ShowAndDesignControl.Context().ScenePage) pages->LockPlay();
    LockStatus = lsLocked;
  }
}

void TLockPlay::UnLock() {
  switch (LockStatus) {
    case lsLocked:
      if (IScenePage* pages = ShowAndDesignControl.Context().ScenePage) pages->CancelLockPlay();
      break;
    case lsLockedPaused:
      ShowAndDesignControl.ShowRePlay();
      break;
    default:
      return;
  }
  LockStatus = lsUnlocked;
}

const char* TLockPlay::CaptionOf(std::int32_t aLockStatus) {
  return aLockStatus == lsUnlocked ? "锁定视图" : "解锁视图";
}
