/*
 * Hides or shows media through their designed media. Both hide commands clear the library's active
 * controls, hide the media, then reset the action panel and select the design panel in the media
 * module. Showing all only calls Show(true) on each media of the current list.
 */
#include "views/ideedit/uShowConsControl.h"

#include "entity/designed/uDesignedObjectList.h"
#include "entity/mediamodule/uMediaModule.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "layoutbinding/uILayOutConDLL.h"

void TShowConsControl::HideSelectedMedia() {
  ILayOutConDLL* dll = FContext.LayOutConDLL;
  if (!dll) return;
  // A copy taken before the selection is cleared.
  const tessel::TDesignedMediaList selected = dll->GetActiveDesignedMediaList();
  dll->ClearActiveCon();
  for (tessel::TDesignedMediaRef ref : selected)
    if (auto* media = static_cast<TDesignedMedia*>(ref)) media->Hide();
  AfterHide();
}

void TShowConsControl::HideAll() {
  TDesignedObjectList* list =
      FContext.DesignedObject ? FContext.DesignedObject->GetCurrentDesignedObjectList() : nullptr;
  if (!list) return;
  {
    // The list stays locked for the whole loop so Count and Item agree; the lock is released
    // before AfterHide.
    auto guard = list->Lock();
    if (FContext.LayOutConDLL) FContext.LayOutConDLL->ClearActiveCon();
    for (int i = 0; i < list->Count(); ++i) {
      TMediaObject* media = list->Item(i).MediaObject.get();
      if (media && media->DesignedMedia) media->DesignedMedia->Hide();
    }
  }
  AfterHide();
}

void TShowConsControl::ShowAll() {
  TDesignedObjectList* list =
      FContext.DesignedObject ? FContext.DesignedObject->GetCurrentDesignedObjectList() : nullptr;
  if (!list) return;
  // Unlike the hide commands, this keeps the selection and runs no AfterHide.
  auto guard = list->Lock();
  for (int i = 0; i < list->Count(); ++i) {
    TMediaObject* media = list->Item(i).MediaObject.get();
    if (media && media->DesignedMedia) media->DesignedMedia->Show(true);
  }
}

void TShowConsControl::AfterHide() {
  if (FContext.InitActPanel) FContext.InitActPanel();
  if (FContext.MediaModule) FContext.MediaModule->SelectDesignPanel();
}
