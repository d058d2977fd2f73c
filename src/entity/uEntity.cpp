/*
 * Builds the entity layer's managers in dependency order and takes them down in the reverse order.
 * The media module comes first because the scene-page manager is made from its class registry, and
 * the designed-object manager is made on the scene-page manager. Each manager is kept both through
 * an owning interface pointer and through a raw typed pointer for the accessors, and the
 * destructor clears the two together.
 */
#include "uEntity.h"

#include "common/uSystem.h"
#include "entity/actpanel/uActPanelManager.h"
#include "entity/mediamodule/uMediaModule.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/property/uIPropertyView.h"
#include "platform/paths/uAppPaths.h"

TEntity::TEntity() {
  TSystem::LifecycleEvent(QStringLiteral("+TEntity"));
  // The shared pointer keeps the module alive; FMediaModule is a non-owning copy for typed access.
  auto mediaModule = std::make_shared<TMediaModule>();
  FMediaModule = mediaModule.get();
  _MediaModule = mediaModule;
  TSystem::LifecycleEvent(QStringLiteral("+TMediaModule"));

  FScenePageManager = std::make_unique<TScenePageManager>(
      &FMediaModule->MediaObjectClasses(),
      AppPaths::ShippedDataDir() + QStringLiteral("/Pic/Cursor/"));
  _IScenePage = FScenePageManager.get();
  FMediaModule->SetScenePageManager(FScenePageManager.get());
  // The callback captures the raw module pointer, so it holds only while the module outlives the
  // page manager, which the destructor's order keeps.
  FScenePageManager->SelectDesignPanel = [module = FMediaModule] { module->SelectDesignPanel(); };
  TSystem::LifecycleEvent(QStringLiteral("+TScenePageManager"));

  auto designedObjects = std::make_shared<TDesignedObjectManager>(FScenePageManager.get());
  FDesignedObjectManager = designedObjects.get();
  _IDesignedObject = designedObjects;
  TSystem::LifecycleEvent(QStringLiteral("+TDesignedObjectManager"));

  auto actPanels = std::make_shared<TActPanelManager>();
  FActPanelManager = actPanels.get();
  _IActPanel = actPanels;
}

TEntity::~TEntity() {
  // The view shows a bag of a media the pages own.
  _IPropertyView.reset();
  // Frees the panel of the media held while the pages still own it.
  FActPanelManager = nullptr;
  _IActPanel.reset();
  _IDesignedObject.reset();
  FDesignedObjectManager = nullptr;
  TSystem::LifecycleEvent(QStringLiteral("-TDesignedObjectManager"));
  _IScenePage = nullptr;
  FScenePageManager.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TScenePageManager"));
  // The pages are gone; the registry their media came from may go now.
  if (FMediaModule) FMediaModule->SetScenePageManager(nullptr);
  _MediaModule.reset();
  FMediaModule = nullptr;
  TSystem::LifecycleEvent(QStringLiteral("-TMediaModule"));
  TSystem::LifecycleEvent(QStringLiteral("-TEntity"));
}

TMediaModule* TEntity::MediaModule() const {
  return FMediaModule;
}

TDesignedObjectManager* TEntity::DesignedObjectManager() const {
  return FDesignedObjectManager;
}
