/*
 * Ticks the sampler once per pass unless its timed thread is terminating or paused.
 */
#include "uSampleWork.h"

#include "business/show/render/uSampleSet.h"
#include "common/components/threads/uTimeThread.h"

void TSampleWork::Execute() {
  if (TimeThread->IsTerminated() || TimeThread->IsPaused()) return;
  SampleSet.SampleTick();
}
