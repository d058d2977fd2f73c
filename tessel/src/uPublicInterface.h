#pragma once

#include <tessel/TesselHost.h>

#include <memory>

namespace tessel {

// The host's two interfaces. A missing one turns its calls into no-ops
// (IsEnableFullScreen answers false). Every list handed over is a copy.
class TPublicInterface {
 public:
  TPublicInterface(std::shared_ptr<IMediaModule> aIMediaModule,
                   std::shared_ptr<IDesignedObject> aIDesignedObject)
      : F_IMediaModule(std::move(aIMediaModule)), F_IDesignedObject(std::move(aIDesignedObject)) {}

  void SelectDesignPanel() {
    if (F_IMediaModule) F_IMediaModule->SelectDesignPanel();
  }
  void DeleteCons(const TDesignedMediaList& list) {
    if (F_IMediaModule) F_IMediaModule->DeleteCons(list);
  }
  void SelectMediaOnDesignPanel(const TDesignedMediaList& list, bool IsSame) {
    if (F_IDesignedObject) F_IDesignedObject->SelectMediaOnDesignPanel(list, IsSame);
  }
  void ChangeConPositionByDrag(const TDesignedMediaList& list) {
    if (F_IDesignedObject) F_IDesignedObject->ChangeConPositionByDrag(list);
  }
  bool IsEnableFullScreen(TDesignedMediaRef DesignedMedia) {
    return F_IDesignedObject && F_IDesignedObject->IsEnableFullScreen(DesignedMedia);
  }

 private:
  std::shared_ptr<IMediaModule> F_IMediaModule;
  std::shared_ptr<IDesignedObject> F_IDesignedObject;
};

}  // namespace tessel
