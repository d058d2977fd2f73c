#pragma once

#include "uThread.h"

class TSignalThread;

// The work a TSignalThread runs each time its work signal is raised. The
// thread owns it and destroys it after the thread has been joined.
class TSignalThreadWork : public TThreadWork {
 public:
  TSignalThread* SignalThread = nullptr;
};
