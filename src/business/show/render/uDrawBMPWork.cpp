/*
 * Each pass runs one output tick, unless terminated or paused, then applies the period that tick
 * left.
 */
#include "uDrawBMPWork.h"

#include "business/show/render/uDrawBMPSet.h"
#include "common/components/threads/uTimeThread.h"

void TDrawBMPWork::Execute() {
  if (TimeThread->IsTerminated() || TimeThread->IsPaused()) return;
  DrawBMPSet.DrawTick();
  TimeThread->SetTimCyc(DrawBMPSet.DrawBMPCyc.load());
}
