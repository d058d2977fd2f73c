#pragma once

#include "uSignalThread.h"

// The signal thread that blocks on a signal of its own: it shares its work
// signal with nobody, so it runs only when its owner calls ActiveThread, once
// per call that finds the signal lowered (calls made before the run takes the
// signal fold into one run).
class TSignalThread_Block : public TSignalThread {
 public:
  explicit TSignalThread_Block(void* aOwnerThread);
};
