#include "uSystem.h"

#include "common/uPublic.h"

TSystem* Sys = nullptr;
bool IfLoadMyVideoProjecct = false;

TSystem::TSystem() = default;

TSystem::~TSystem() {
  // Later layers use the earlier ones while they shut down (the business
  // layer stops shows and media that live in the entity layer and report
  // through the public layer), so the tree is freed in the reverse of the
  // order it was built in. Each layer stops and joins its own threads in its
  // destructor before it frees its members.
  FDesignObject.reset();
  FOperationObject.reset();
  FEntityObject.reset();
  FPublicObject.reset();
  if (Sys == this) Sys = nullptr;
}

void TSystem::LifecycleEvent(const QString& event) {
  if (Sys && Sys->OnLifecycle) Sys->OnLifecycle(event);
}
