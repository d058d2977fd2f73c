#pragma once

#include <functional>
#include <memory>

#include "entity/designed/uIDesignedObject.h"
#include "entity/designed/uMedia_MultiSelect.h"

class TDesignedObjectList;
class TScenePageManager;

// The entry point to the designed objects of the page being designed: it
// always works on the current page's list, and owns the multi-selection.
class TDesignedObjectManager : public IDesignedObject {
 public:
  explicit TDesignedObjectManager(TScenePageManager* aScenePageManager);

  TDesignedObjectList* CurrentDesignedObjectList = nullptr;
  TMediaObject* CurrentMediaObject = nullptr;
  std::unique_ptr<TMedia_MultiSelect> Media_MultiSelect;

  // The editing operations behind the library's calls, once they exist.
  std::function<void(const tessel::TDesignedMediaList&, bool)> OnSelectMediaOnDesignPanel;
  std::function<void(const tessel::TDesignedMediaList&)> OnChangeConPositionByDrag;
  // The library's selected designed media, once it is bound.
  std::function<tessel::TDesignedMediaList()> GetActiveDesignedMediaList;
  // The property panel re-reads the current media's bag.
  std::function<void()> OnPropertyViewReadMediaData;

  // The list of the current designed page (also stored in
  // CurrentDesignedObjectList); nullptr without a current page.
  TDesignedObjectList* GetCurrentDesignedObjectList();

  // tessel::IDesignedObject
  void SelectMediaOnDesignPanel(const tessel::TDesignedMediaList& aActiveDesignedMediaList,
                                bool IsSame) override;
  void ChangeConPositionByDrag(const tessel::TDesignedMediaList& aActiveDesignedMediaList) override;
  bool IsEnableFullScreen(tessel::TDesignedMediaRef DesignedMedia) override;

  // IDesignedObject
  TDesignedObject* AddMedia(const QString& MediaObjectClassName) override;
  void DeleteDesignedObject(TDesignedObject* DesignedObject) override;
  std::int32_t SetCurrentMediaObject(TMediaObject* MediaObject) override;
  std::int32_t SetCurrentMultiDesignedMediaList(const tessel::TDesignedMediaList& List) override;
  std::int32_t CreateDesignedMedia(TDesignedObject* DesignedObject, std::int32_t MediaTag,
                                   bool IsActiveCon, bool IsClearActiveCon) override;
  std::shared_ptr<TMediaData> WriteMediaData(TDesignedObject* DesignedObject) override;
  void InitMultiMediaData() override;
  std::shared_ptr<TMediaData> WriteMultiMediaData() override;
  void UpdateMediaSize(TMediaObject* MediaObject) override;
  TMediaObject* GetMediaObject_WhiteBoard() override;
  TMediaObject* GetCurrentMediaObject() override { return CurrentMediaObject; }
  TMediaObject* GetMediaObject_BackgroundMusic() override;
  bool IfHaveActiveDesignedMedia() override;
  bool IfHaveFullScreenMedia() override;

 private:
  TScenePageManager* FScenePageManager;
};
