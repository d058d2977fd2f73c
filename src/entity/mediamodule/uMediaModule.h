#pragma once

#include <functional>

#include "entity/designed/uMediaObjectRegistry.h"
#include "entity/mediamodule/uIMediaModule.h"

class TScenePageManager;

// The program's media module. It owns the registry of media object classes
// (filled at start-up by RegisterMediaObjectClasses), which the programme's
// pages create their media from, and answers the layout library's calls.
class TMediaModule : public IMediaModule {
 public:
  TMediaModule();

  const TMediaObjectRegistry& MediaObjectClasses() const { return FMediaObjectClasses; }
  // The programme the design-panel services work on (not owned).
  void SetScenePageManager(TScenePageManager* aManager) { FScenePageManager = aManager; }

  // The design-time operations behind the calls, once they exist.
  std::function<void()> OnSelectDesignPanel;
  std::function<void(const tessel::TDesignedMediaList&)> OnDeleteCons;
  std::function<void()> OnMediasBringToFront;
  std::function<void()> OnMediasSendToBack;

  void SelectDesignPanel() override;
  void DeleteCons(const tessel::TDesignedMediaList& aActiveDesignedMediaList) override;
  void ShowedMediasCreate() override;
  void MediasBringToFront() override;
  void MediasSendToBack() override;

 private:
  TMediaObjectRegistry FMediaObjectClasses;
  TScenePageManager* FScenePageManager = nullptr;
};
