#pragma once

#include <memory>

class IActPanel;
class IDesignedObject;
class IMediaModule;
class IPropertyView;
class IScenePage;
class TActPanelManager;
class TDesignedObjectManager;
class TMediaModule;
class TScenePageManager;

// The entity layer: the programme model (scene pages, views, media objects)
// and the managers of the property and action panels, each reached through
// an interface.
class TEntity {
 public:
  TEntity();
  ~TEntity();
  TEntity(const TEntity&) = delete;
  TEntity& operator=(const TEntity&) = delete;

  // Lives as long as an interface reference to it (the layout library keeps
  // one while it is bound).
  std::shared_ptr<IMediaModule> _MediaModule;
  std::unique_ptr<TScenePageManager> FScenePageManager;
  // The same manager as interface (not owning).
  IScenePage* _IScenePage = nullptr;
  std::shared_ptr<IDesignedObject> _IDesignedObject;
  // The property panel, installed by the window (none headless); its views
  // work on the grid the main window put into the shared control registry.
  std::shared_ptr<IPropertyView> _IPropertyView;
  // The action-panel manager; the window registers the panel classes and
  // the area they are made in.
  std::shared_ptr<IActPanel> _IActPanel;

  TMediaModule* MediaModule() const;
  TScenePageManager* ScenePageManager() const { return FScenePageManager.get(); }
  TDesignedObjectManager* DesignedObjectManager() const;
  TActPanelManager* ActPanelManager() const { return FActPanelManager; }

 private:
  TMediaModule* FMediaModule = nullptr;
  TDesignedObjectManager* FDesignedObjectManager = nullptr;
  TActPanelManager* FActPanelManager = nullptr;
};
