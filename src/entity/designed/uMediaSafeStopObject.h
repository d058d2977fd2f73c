#pragma once

#include <mutex>

#include "common/components/threads/uISafeStopObject.h"

class TDesignedObject;

// Stops the media of one designed object for the stop coordinator, which
// polls it from its own thread. The coordinator may hold it after the
// designed object is gone; the designed object detaches itself first, and a
// detached stop object answers "stopped" (nothing of it can run any more).
class TMediaSafeStopObject : public ISafeStopObject {
 public:
  explicit TMediaSafeStopObject(TDesignedObject* aDesignedObject)
      : DesignedObject(aDesignedObject) {}

  void SafeStop() override;
  bool IsSafeStopped() override;
  // Called by the designed object before it frees its media.
  void Detach();

 private:
  std::mutex FLock;
  TDesignedObject* DesignedObject;
};
