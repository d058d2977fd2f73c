/*
 * Forwards the layout library's design-panel calls to their handlers, doing nothing while a
 * handler is unset. It also builds the showed media of the current design page from the page's
 * ordered media list.
 */
#include "entity/mediamodule/uMediaModule.h"

#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/programme/uScenePageManager.h"

TMediaModule::TMediaModule() {
  RegisterMediaObjectClasses(FMediaObjectClasses);
}

void TMediaModule::SelectDesignPanel() {
  if (OnSelectDesignPanel) OnSelectDesignPanel();
}

void TMediaModule::DeleteCons(const tessel::TDesignedMediaList& aActiveDesignedMediaList) {
  if (OnDeleteCons) OnDeleteCons(aActiveDesignedMediaList);
}

void TMediaModule::ShowedMediasCreate() {
  TScenePage* page = FScenePageManager ? FScenePageManager->CurrentDesignedPage : nullptr;
  if (!page) return;
  // The whiteboard is skipped in this loop and created after all the others; without a manager or
  // a current page nothing is created.
  for (TMediaObject* media : page->FDesignedObjectList->GetOrderMediaList())
    if (media != page->MediaObject_WhiteBoard.get()) media->CreateShowedMedia();
  if (page->MediaObject_WhiteBoard) page->MediaObject_WhiteBoard->CreateShowedMedia();
}

void TMediaModule::MediasBringToFront() {
  if (OnMediasBringToFront) OnMediasBringToFront();
}

void TMediaModule::MediasSendToBack() {
  if (OnMediasSendToBack) OnMediasSendToBack();
}
