#pragma once

#include "uTimeThreadWork.h"

class TStopObjectsManager;

// The stop coordinator's periodic check. The coordinator owns the thread that
// owns this work, so the back reference is valid for the work's whole life.
class TCheckStopWork : public TTimeThreadWork {
 public:
  explicit TCheckStopWork(TStopObjectsManager& aStopObjectsManager);
  void Execute() override;

 private:
  TStopObjectsManager& StopObjectsManager;
};
