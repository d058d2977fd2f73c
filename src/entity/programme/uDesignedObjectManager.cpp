/*
 * Implements IDesignedObject on top of the scene-page manager. Each operation that needs a list
 * fetches the current designed page's list anew through GetCurrentDesignedObjectList, so a page
 * change needs no notice here. Library requests for selection and dragging go to std::function
 * hooks set by the view layer, and while a hook is unset the call does nothing. The
 * multi-selection media object is created in the constructor and owned here. CurrentMediaObject is
 * cleared when its designed object is deleted.
 */
#include "entity/programme/uDesignedObjectManager.h"

#include "entity/designed/uDesignedObjectList.h"
#include "entity/programme/uScenePageManager.h"

TDesignedObjectManager::TDesignedObjectManager(TScenePageManager* aScenePageManager)
    : Media_MultiSelect(CreateMediaObject<TMedia_MultiSelect>()),
      FScenePageManager(aScenePageManager) {}

// Also overwrites CurrentDesignedObjectList; nullptr when there is no manager or no current page.
TDesignedObjectList* TDesignedObjectManager::GetCurrentDesignedObjectList() {
  TScenePage* page = FScenePageManager ? FScenePageManager->CurrentDesignedPage : nullptr;
  CurrentDesignedObjectList = page ? page->FDesignedObjectList.get() : nullptr;
  return CurrentDesignedObjectList;
}

void TDesignedObjectManager::SelectMediaOnDesignPanel(
    const tessel::TDesignedMediaList& aActiveDesignedMediaList, bool IsSame) {
  if (OnSelectMediaOnDesignPanel) OnSelectMediaOnDesignPanel(aActiveDesignedMediaList, IsSame);
}

void TDesignedObjectManager::ChangeConPositionByDrag(
    const tessel::TDesignedMediaList& aActiveDesignedMediaList) {
  if (OnChangeConPositionByDrag) OnChangeConPositionByDrag(aActiveDesignedMediaList);
}

bool TDesignedObjectManager::IsEnableFullScreen(tessel::TDesignedMediaRef DesignedMedia) {
  // A null ref gives false; otherwise the ref is cast to TDesignedMedia without a check, so it
  // must come from one.
  return DesignedMedia && static_cast<TDesignedMedia*>(DesignedMedia)->IsEnableFullScreen();
}

TDesignedObject* TDesignedObjectManager::AddMedia(const QString& MediaObjectClassName) {
  TDesignedObjectList* list = GetCurrentDesignedObjectList();
  // Returns the address of the object the list added; nullptr when there is no current page.
  return list ? &list->AddMedia(MediaObjectClassName) : nullptr;
}

void TDesignedObjectManager::DeleteDesignedObject(TDesignedObject* DesignedObject) {
  TDesignedObjectList* list = GetCurrentDesignedObjectList();
  if (!list || !DesignedObject) return;
  // An object not in the current page's list, such as one from another page, is ignored.
  const int index = list->IndexOf(DesignedObject);
  if (index < 0) return;
  TMediaObject* media = DesignedObject->MediaObject.get();
  // CurrentMediaObject is cleared before the delete so it never points at a freed media.
  if (media == CurrentMediaObject) CurrentMediaObject = nullptr;
  // No view may keep pointing at the media that goes.
  if (media && list->ScenePage) list->ScenePage->DeletePageViewMedia(media);
  list->Delete(index);
}

std::int32_t TDesignedObjectManager::SetCurrentMediaObject(TMediaObject* MediaObject) {
  CurrentMediaObject = MediaObject;
  // Always returns 0.
  return 0;
}

std::int32_t TDesignedObjectManager::SetCurrentMultiDesignedMediaList(
    const tessel::TDesignedMediaList& List) {
  // The selection is replaced, not appended to; each ref is cast to TDesignedMedia.
  Media_MultiSelect->CurrentMultiDesignedMediaList.clear();
  for (tessel::TDesignedMediaRef ref : List)
    Media_MultiSelect->CurrentMultiDesignedMediaList.push_back(static_cast<TDesignedMedia*>(ref));
  return 0;
}

std::int32_t TDesignedObjectManager::CreateDesignedMedia(TDesignedObject* DesignedObject,
                                                         std::int32_t MediaTag, bool IsActiveCon,
                                                         bool IsClearActiveCon) {
  // Returns 0 whether or not the object had a media object to act on.
  if (DesignedObject && DesignedObject->MediaObject)
    DesignedObject->MediaObject->CreateDesignedMedia(MediaTag, IsActiveCon, IsClearActiveCon,
                                                     false);
  return 0;
}

std::shared_ptr<TMediaData> TDesignedObjectManager::WriteMediaData(
    TDesignedObject* DesignedObject) {
  if (!DesignedObject || !DesignedObject->MediaObject) return nullptr;
  // The media writes its state into its MediaData, whose shared pointer is returned; nullptr
  // without an object or media.
  DesignedObject->MediaObject->WriteMediaData();
  return DesignedObject->MediaObject->MediaData;
}

void TDesignedObjectManager::InitMultiMediaData() {
  Media_MultiSelect->InitData();
}

std::shared_ptr<TMediaData> TDesignedObjectManager::WriteMultiMediaData() {
  Media_MultiSelect->WriteMediaData();
  return Media_MultiSelect->MediaData;
}

void TDesignedObjectManager::UpdateMediaSize(TMediaObject* MediaObject) {
  if (!MediaObject) return;
  // Order matters: the position is updated, then the data is written so it holds the new size, and
  // only the current media's panel re-reads it.
  if (MediaObject->DesignedMedia) MediaObject->DesignedMedia->UpdatePosition();
  MediaObject->WriteMediaData();
  if (MediaObject == CurrentMediaObject && OnPropertyViewReadMediaData)
    OnPropertyViewReadMediaData();
}

TMediaObject* TDesignedObjectManager::GetMediaObject_WhiteBoard() {
  return FScenePageManager ? FScenePageManager->GetCurrentWhiteBoard() : nullptr;
}

TMediaObject* TDesignedObjectManager::GetMediaObject_BackgroundMusic() {
  TScenePage* page = FScenePageManager ? FScenePageManager->CurrentDesignedPage : nullptr;
  // This is the current page's own music object, even when another page's sound is the main
  // background music.
  return page ? page->PageMedia->FPageMedia_Sound.MediaObject_BackgroundMusic() : nullptr;
}

bool TDesignedObjectManager::IfHaveActiveDesignedMedia() {
  // False while the hook is unset.
  return GetActiveDesignedMediaList && !GetActiveDesignedMediaList().empty();
}

bool TDesignedObjectManager::IfHaveFullScreenMedia() {
  if (!GetActiveDesignedMediaList) return false;
  // True at the first selected media that allows full screen.
  for (tessel::TDesignedMediaRef ref : GetActiveDesignedMediaList())
    if (IsEnableFullScreen(ref)) return true;
  return false;
}
