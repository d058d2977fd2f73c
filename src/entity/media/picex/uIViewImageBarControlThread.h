#pragma once

// The slideshow's image browse bar as its designed media drives it: each
// call queues one command for the bar's worker, which carries the commands
// out in order (UI thread calls; the bar lives in the action panel).
class IViewImageBarControlThread {
 public:
  virtual ~IViewImageBarControlThread() = default;

  // Rebuild the strip around that picture.
  virtual void InitParm(int aCurrentPicIndex) = 0;
  // The current picture moved on or back to this one.
  virtual void NextImage(int aCurrentMediaPicIndex) = 0;
  virtual void PreviousImage(int aCurrentMediaPicIndex) = 0;
  virtual void NextPage() = 0;
  virtual void PreviousPage() = 0;
  // The thumbnail in this slot was clicked; drops every command still
  // waiting.
  virtual void SelectImage(int ViewImageBarItemIndex) = 0;
};
