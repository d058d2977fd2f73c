/*
 * Toggles the view lock of a running show. Execute asks the scene page whether it holds a locked
 * view and calls UnLock or Lock accordingly. Lock either pauses the show through the control or
 * locks the page's view, and records which in LockStatus, so UnLock can undo the matching one.
 */
#include "business/show/uLockPlay.h"

#include "business/show/uShowAndDesignControl.h"
#include "entity/programme/uIScenePage.h"

TLockPlay::TLockStatus TLockPlay::Execute() {
  if (ShowAndDesignControl.PlayState() == TPlayState::Stopped) return LockStatus;
  IScenePage* pages = ShowAndDesignControl.Context().ScenePage;
  if (pages && pages->GetLockedPlayingViewItem())
    UnLock();
  else
    Lock();
  return LockStatus;
}

void TLockPlay::Lock() {
  // An unset AskLockOptions counts as a cancel, so no lock is taken and LockStatus stays as it
  // was.
  const std::optional<bool> pause = AskLockOptions ? AskLockOptions() : std::nullopt;
  if (!pause) return;
  if (*pause) {
    ShowAndDesignControl.ShowPause();
    LockStatus = TLockStatus::LockedPaused;
  } else {
    if (IScenePage* pages = ShowAndDesignControl.Context().ScenePage) pages->LockPlay();
    LockStatus = TLockStatus::Locked;
  }
}

void TLockPlay::UnLock() {
  switch (LockStatus) {
    case TLockStatus::Locked:
      if (IScenePage* pages = ShowAndDesignControl.Context().ScenePage) pages->CancelLockPlay();
      break;
    case TLockStatus::LockedPaused:
      ShowAndDesignControl.ShowRePlay();
      break;
    default:
      return;
  }
  LockStatus = TLockStatus::Unlocked;
}

const char* TLockPlay::CaptionOf(TLockStatus aLockStatus) {
  return aLockStatus == TLockStatus::Unlocked ? "锁定视图" : "解锁视图";
}
