#pragma once

#include <tessel/TesselHost.h>

#include <memory>

class QWidget;

namespace tessel {

class IInputState;
class TEntity;
class TLaidOutConManagement;
class TLayOutCon;
class TOperation;
class TPublic;
class TPublicComponent;
class TPublicInterface;

// The library's root: the shared layer, the entity layer (bound controls,
// selection, hooks, host interfaces) and the operation layer (the
// interactions). DllRun builds one, DllFree destroys it; tests build their
// own with an input state they drive.
class TSystem {
 public:
  TSystem(QWidget* AHandle, QWidget* ALaidOutContainer, TTesselAppEvents* aApplicationEvents,
          std::shared_ptr<IMediaModule> aIMediaModule,
          std::shared_ptr<IDesignedObject> aIDesignedObject,
          std::unique_ptr<IInputState> aInputState = nullptr);
  ~TSystem();
  TSystem(const TSystem&) = delete;
  TSystem& operator=(const TSystem&) = delete;

  TPublicComponent& PublicComponent();
  // Null while the entity or operation layer is being built or taken down.
  TLaidOutConManagement* LaidOutConManagement() const;
  TPublicInterface* PublicInterface() const;
  TLayOutCon* LayOutCon() const;

 private:
  std::unique_ptr<TPublic> FPublic;
  std::unique_ptr<TEntity> FEntity;
  std::unique_ptr<TOperation> FOperation;
};

}  // namespace tessel
