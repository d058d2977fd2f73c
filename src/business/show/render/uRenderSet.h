#pragma once

#include "business/show/render/uIRenderWorkQueue.h"
#include "common/components/threads/uThreadPool.h"

// The render pool of a show: a pool of threads composing sampled frames.
class TRenderSet : public IRenderWorkQueue {
 public:
  explicit TRenderSet(int aThreadsCount);

  void AddRequest(std::unique_ptr<TRenderWork> Request) override;
  void FreeRequest(TRenderWork* Request) override;
  void LockRequestWork() override { FPool.LockRequestWork(); }
  void UnLockRequestWork() override { FPool.UnLockRequestWork(); }
  // Drops the requests no thread has taken and tells every thread to end.
  void SafeStop() { FPool.SafeStop(); }
  bool IsSafeStopped() { return FPool.IsSafeStopped(); }

 private:
  TPoolofThreads FPool;
};
