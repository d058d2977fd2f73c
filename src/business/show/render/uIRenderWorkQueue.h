#pragma once

#include <memory>

class TRenderWork;

// Where the sampler sends frames to be composed: the render pool in a show,
// a hand-driven queue in tests.
class IRenderWorkQueue {
 public:
  virtual ~IRenderWorkQueue() = default;

  // The queue owns the request from now on.
  virtual void AddRequest(std::unique_ptr<TRenderWork> Request) = 0;
  // Drops a request no thread has taken yet; one already taken is left alone.
  virtual void FreeRequest(TRenderWork* Request) = 0;
  // Hold back / let go the threads before they take a request.
  virtual void LockRequestWork() = 0;
  virtual void UnLockRequestWork() = 0;
};
