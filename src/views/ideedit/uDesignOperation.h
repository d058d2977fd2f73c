#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class ILayOutConDLL;
class IPubConList;
class TDesignedObject;
class TEditMedia;
class TPubConList;
class TEntity;
class TLayOutConDLL;
class TOperation;
class TPageDesignLink;
class TRecentProjectMenu;

// The design panel's editing, while there is a main window: the layout
// library bound to the design panel, the pages' way to it, the edit
// commands, and the window's side of the project manager (recent menu,
// load and save hooks). Built by the window's system build after the
// business layer, freed before it.
class TDesignOperation {
 public:
  // Throws ELayoutLibraryUnavailable when the layout library cannot be
  // bound (the user has been told).
  TDesignOperation(IPubConList& aConList, TEntity& aEntity, TOperation& aOperation);
  ~TDesignOperation();
  TDesignOperation(const TDesignOperation&) = delete;
  TDesignOperation& operator=(const TDesignOperation&) = delete;

  // The layout library, loaded and running (null without a design panel).
  // Lives through _ILayOutConDLL.
  TLayOutConDLL* LayOutConDLL = nullptr;
  std::shared_ptr<ILayOutConDLL> _ILayOutConDLL;
  // The pages' way to the design panel and the library.
  std::unique_ptr<TPageDesignLink> PageDesignLink;
  std::unique_ptr<TEditMedia> EditMedia;
  std::unique_ptr<TRecentProjectMenu> RecentProjectMenu;

  // The media buttons: a new media of that class on the current page,
  // selected and shown in the property panel (see
  // TSelectMediaControl::Execute). nullptr when nothing was created.
  TDesignedObject* CreateMedia(const QString& MediaObjectClassName, std::int32_t MediaTag = 0);

 private:
  TEntity& FEntity;
  TOperation& FOperation;
  // The registry outlives this layer; its panel-size hook reaches in here.
  TPubConList* FSizedRegistry = nullptr;
};
