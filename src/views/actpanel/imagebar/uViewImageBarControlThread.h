#pragma once

#include "common/components/threads/uOperationThread.h"
#include "entity/media/picex/uIViewImageBarControlThread.h"

class TViewImageBarControl;

// The browse bar's worker: carries out the commands the slideshow queues,
// in order, on its own thread, so that decoding thumbnails and timing the
// slides never hold up the window. It sleeps while nothing is queued. When
// several commands wait at once it slides faster, so quick steps are
// played out rather than dropped; a click drops what still waits.
class TViewImageBarControlThread : public TOperationThread, public IViewImageBarControlThread {
 public:
  explicit TViewImageBarControlThread(TViewImageBarControl& aViewImageBarControl);
  ~TViewImageBarControlThread() override;

  void InitParm(int aCurrentPicIndex) override;
  void NextImage(int aCurrentMediaPicIndex) override;
  void PreviousImage(int aCurrentMediaPicIndex) override;
  void NextPage() override;
  void PreviousPage() override;
  void SelectImage(int ViewImageBarItemIndex) override;

 protected:
  void DoOperation() override;

 private:
  TViewImageBarControl& ViewImageBarControl;
};
