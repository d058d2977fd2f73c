#include "uSystem.h"

#include "uEntity.h"
#include "uOperation.h"
#include "uPublic.h"

namespace tessel {

TSystem::TSystem(QWidget* AHandle, QWidget* ALaidOutContainer, TTesselAppEvents* aApplicationEvents,
                 std::shared_ptr<IMediaModule> aIMediaModule,
                 std::shared_ptr<IDesignedObject> aIDesignedObject,
                 std::unique_ptr<IInputState> aInputState) {
  FPublic = std::make_unique<TPublic>(AHandle, std::move(aInputState));
  FEntity = std::make_unique<TEntity>(*this, ALaidOutContainer, aApplicationEvents,
                                      std::move(aIMediaModule), std::move(aIDesignedObject));
  FOperation = std::make_unique<TOperation>(*this);
}

TSystem::~TSystem() {
  // The entity goes first: it gives the host back its event handler and lets
  // go of every control, so no event reaches a half-destroyed library. The
  // operation layer (which may still end a drag's outline) and then the
  // shared layer follow.
  FEntity.reset();
  FOperation.reset();
  FPublic.reset();
}

TPublicComponent& TSystem::PublicComponent() {
  return FPublic->PublicComponent();
}

TLaidOutConManagement* TSystem::LaidOutConManagement() const {
  return FEntity ? &FEntity->LaidOutConManagement() : nullptr;
}

TPublicInterface* TSystem::PublicInterface() const {
  return FEntity ? &FEntity->PublicInterface() : nullptr;
}

TLayOutCon* TSystem::LayOutCon() const {
  return FOperation ? &FOperation->LayOutCon() : nullptr;
}

}  // namespace tessel
