#include "entity/designed/uMediaSafeStopObject.h"

#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uMediaObject.h"

void TMediaSafeStopObject::SafeStop() {
  std::lock_guard guard(FLock);
  if (!DesignedObject || !DesignedObject->MediaObject) return;
  TMediaObject& media = *DesignedObject->MediaObject;
  media.SafeStop();
  if (media.DesignedMedia) media.DesignedMedia->SafeStop();
}

bool TMediaSafeStopObject::IsSafeStopped() {
  std::lock_guard guard(FLock);
  // An item without a media object (its class unknown) runs nothing; waiting
  // for it would hold up every stop for ever.
  if (!DesignedObject || !DesignedObject->MediaObject) return true;
  TMediaObject& media = *DesignedObject->MediaObject;
  if (!media.IsSafeStopped()) return false;
  return !media.DesignedMedia || media.DesignedMedia->IsSafeStopped();
}

void TMediaSafeStopObject::Detach() {
  std::lock_guard guard(FLock);
  DesignedObject = nullptr;
}
