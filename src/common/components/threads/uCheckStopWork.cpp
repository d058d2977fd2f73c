/*
 * When the time thread runs unpaused and every stop object reports stopped, ends that thread and
 * has the manager complete the stop on the main thread.
 */
#include "uCheckStopWork.h"

#include "uStopObjectsManager.h"
#include "uTimeThread.h"

TCheckStopWork::TCheckStopWork(TStopObjectsManager& aStopObjectsManager)
    : StopObjectsManager(aStopObjectsManager) {}

void TCheckStopWork::Execute() {
  if (TimeThread->IsTerminated() || TimeThread->IsPaused()) return;
  if (!StopObjectsManager.IsStoppedAllObjects()) return;
  TimeThread->Terminate(false);
  StopObjectsManager.CompleteOnMainThread();
}
