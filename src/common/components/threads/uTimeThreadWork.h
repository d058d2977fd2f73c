#pragma once

#include "uThread.h"

class TTimeThread;

// A work object run by a TTimeThread. The thread owns it and destroys it on
// the worker thread as the thread's last act, so an owner learns from this
// object's destructor that its thread has ended.
//
// A pass may come while the thread is paused or terminated (a pause takes
// effect only after the pass under way, and a thread terminated before it was
// started still runs once on its way out), so Execute should begin by
// returning at once when TimeThread->IsTerminated() or IsPaused().
class TTimeThreadWork : public TThreadWork {
 public:
  // The thread that runs this work; set when the work is attached.
  TTimeThread* TimeThread = nullptr;
};
