#pragma once

#include "uThread.h"

class TSimpleThread;

// The one job of a TSimpleThread. The thread owns it and destroys it on the
// worker thread right after the run, so its destructor tells the owner that
// the thread is done. A long job should watch SimpleThread->IsTerminated() or
// wait with SimpleThread->GetStopToken().
class TSimpleThreadWork : public TThreadWork {
 public:
  TSimpleThread* SimpleThread = nullptr;
};
