#pragma once

// An object that can be asked to stop without blocking the caller and then
// polled until nothing of it runs any more. The stop coordinator drives it.
class ISafeStopObject {
 public:
  virtual ~ISafeStopObject() = default;

  // Begin stopping: signal workers, stop graphs. Must not block.
  virtual void SafeStop() = 0;
  // True once nothing of the object runs any more.
  virtual bool IsSafeStopped() = 0;
};
