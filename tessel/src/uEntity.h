/*
 * Owns the management of the bound controls, built from the system, container and application
 * events, and the public interface that takes over the host's two shared pointers.
 */
#pragma once

#include "uLaidOutConManagement.h"
#include "uPublicInterface.h"

namespace tessel {

class TSystem;

// The library's model: the bound controls with their hooks, and the host's
// interfaces.
class TEntity {
 public:
  TEntity(TSystem& aSys, QWidget* ALaidOutContainer, TTesselAppEvents* aApplicationEvents,
          std::shared_ptr<IMediaModule> aIMediaModule,
          std::shared_ptr<IDesignedObject> aIDesignedObject)
      : FLaidOutConManagement(aSys, ALaidOutContainer, aApplicationEvents),
        FPublicInterface(std::move(aIMediaModule), std::move(aIDesignedObject)) {}

  TLaidOutConManagement& LaidOutConManagement() { return FLaidOutConManagement; }
  TPublicInterface& PublicInterface() { return FPublicInterface; }

 private:
  // Built before the public interface and destroyed after it, by declaration order.
  TLaidOutConManagement FLaidOutConManagement;
  TPublicInterface FPublicInterface;
};

}  // namespace tessel
