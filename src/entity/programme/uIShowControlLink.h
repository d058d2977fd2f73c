#pragma once

#include "entity/designed/uPlayState.h"

class TPageViewItem;

// What the programme model needs of a running show control and its render
// engine: the sample lock that keeps the renderer off a half-changed model,
// the play state, the pause of the video output while pages or views change,
// and the view lock. The show control attaches itself to the scene-page
// manager while it exists; without one every call is skipped. LockSample
// must be re-entrant for the thread that holds it: structural operations
// call one another (deleting the current page makes another current).
class IShowControlLink {
 public:
  virtual ~IShowControlLink() = default;

  virtual TPlayState PlayState() const = 0;
  virtual void LockSample() = 0;
  virtual void UnLockSample() = 0;
  virtual void PauseVideo() = 0;
  virtual void RestoreVideo() = 0;
  virtual void SetLockedPlayingViewItem(TPageViewItem* aViewItem) = 0;
  virtual void CancelLockView() = 0;
  // The current page changed (the video drawing surface follows it).
  virtual void SetCurrentPage() = 0;
};

// Holds the sample lock for its lifetime; nothing when there is no show
// control.
class TSampleLockGuard {
 public:
  explicit TSampleLockGuard(IShowControlLink* aLink) : FLink(aLink) {
    if (FLink) FLink->LockSample();
  }
  ~TSampleLockGuard() {
    if (FLink) FLink->UnLockSample();
  }
  TSampleLockGuard(const TSampleLockGuard&) = delete;
  TSampleLockGuard& operator=(const TSampleLockGuard&) = delete;

 private:
  IShowControlLink* FLink;
};

// Pauses the render engine's video output for its lifetime, restoring it
// even when the work in between raises.
class TVideoPauseGuard {
 public:
  explicit TVideoPauseGuard(IShowControlLink* aLink) : FLink(aLink) {
    if (FLink) FLink->PauseVideo();
  }
  ~TVideoPauseGuard() {
    if (FLink) FLink->RestoreVideo();
  }
  TVideoPauseGuard(const TVideoPauseGuard&) = delete;
  TVideoPauseGuard& operator=(const TVideoPauseGuard&) = delete;

 private:
  IShowControlLink* FLink;
};
