#pragma once

#include "common/components/threads/uTimeThreadWork.h"

class TDrawBMPSet;

// The output thread's work: one tick of its output stage per pass.
class TDrawBMPWork : public TTimeThreadWork {
 public:
  explicit TDrawBMPWork(TDrawBMPSet& aDrawBMPSet) : DrawBMPSet(aDrawBMPSet) {}
  void Execute() override;

  TDrawBMPSet& DrawBMPSet;
};
