/*
 * Each timer pass, unless the thread is terminated or paused, refreshes the running report's
 * status-bar text.
 */
#include "business/show/playstate/uPlayingStateWork.h"

#include "business/show/playstate/uPlayingStateManager.h"
#include "common/components/threads/uTimeThread.h"

void TPlayingStateWork::Execute() {
  if (TimeThread->IsTerminated() || TimeThread->IsPaused()) return;
  PlayingStateManager.ShowVideoInfo(false);
}
