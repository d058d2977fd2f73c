#pragma once

#include "common/components/threads/uTimeThreadWork.h"

class TSampleSet;

// The sampling thread's work: one tick of its sampler per pass.
class TSampleWork : public TTimeThreadWork {
 public:
  explicit TSampleWork(TSampleSet& aSampleSet) : SampleSet(aSampleSet) {}
  void Execute() override;

  TSampleSet& SampleSet;
};
