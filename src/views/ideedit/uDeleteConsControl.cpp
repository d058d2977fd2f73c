/*
 * Deletes the selected media in two phases. Execute collects each selection's designed object
 * once, together with its stop object, clears the selection, shows a wait cursor and starts a
 * stop-objects manager. Once every object has stopped, OnAllObjectsStopped deletes those still on
 * the current list, through the undo recorder when there is one. FIsRepeatExecute blocks a second
 * deletion in between, and Finish resets all the shared state. A shared token that points at this
 * object tells the manager's callback whether the object still exists.
 */
#include "views/ideedit/uDeleteConsControl.h"

#include <QGuiApplication>
#include <algorithm>

#include "common/components/threads/uStopObjectsManager.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/mediamodule/uMediaModule.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "layoutbinding/uILayOutConDLL.h"
#include "views/ideedit/undo/uDesignUndo.h"

TDeleteConsControl::TDeleteConsControl(const TEditMediaContext& aContext)
    : FContext(aContext), FSelfToken(std::make_shared<TDeleteConsControl*>(this)) {}

TDeleteConsControl::~TDeleteConsControl() {
  // A pending stop is cancelled, and a wait cursor that is still set is restored, so neither
  // outlives the object.
  if (auto manager = StopObjectsManager.lock()) manager->Cancel();
  if (FCursorOverridden) QGuiApplication::restoreOverrideCursor();
}

void TDeleteConsControl::ShortCutKey_Delete() {
  if (FContext.LayOutConDLL) FContext.LayOutConDLL->ShortCutKey_Delete();
}

bool TDeleteConsControl::IsBeingDeleted(const TDesignedMedia* aDesignedMedia) const {
  // Outside a running deletion, nothing counts as being deleted.
  if (!FIsRepeatExecute || !aDesignedMedia || !aDesignedMedia->MediaObject) return false;
  const TDesignedObject* item = aDesignedMedia->MediaObject->DesignedObject;
  return std::find(ActiveDesignedMediaList.begin(), ActiveDesignedMediaList.end(), item) !=
         ActiveDesignedMediaList.end();
}

void TDeleteConsControl::Execute(const tessel::TDesignedMediaList& aActiveDesignedMediaList) {
  // A deletion that is already waiting for its stops ignores further requests.
  if (FIsRepeatExecute) return;
  // Requests are ignored while the main form is not the active window.
  if (FContext.MainForm && !FContext.MainForm->isActiveWindow()) return;
  TDesignedObjectManager* designed = FContext.DesignedObject;
  if (!designed) return;

  ActiveDesignedMediaList.clear();
  FStopObjects.clear();
  for (tessel::TDesignedMediaRef ref : aActiveDesignedMediaList) {
    auto* designedMedia = static_cast<TDesignedMedia*>(ref);
    TDesignedObject* item = designedMedia && designedMedia->MediaObject
                                ? designedMedia->MediaObject->DesignedObject
                                : nullptr;
    // The whiteboard and the page music belong to the page, not to a list.
    if (item && std::find(ActiveDesignedMediaList.begin(), ActiveDesignedMediaList.end(), item) ==
                    ActiveDesignedMediaList.end()) {
      // Each designed object is taken once even if several media refer to it; FStopObjects stays
      // index-aligned with ActiveDesignedMediaList, which OnAllObjectsStopped relies on.
      ActiveDesignedMediaList.push_back(item);
      FStopObjects.push_back(item->MediaSafeStopObject);
    }
  }
  // With nothing to delete, no cursor or manager is set up and FIsRepeatExecute stays false.
  if (ActiveDesignedMediaList.empty()) return;

  FIsRepeatExecute = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  FCursorOverridden = true;
  // The current media and the active controls are cleared before stopping, so nothing selected
  // still points at media that are about to go.
  designed->SetCurrentMediaObject(nullptr);
  if (FContext.LayOutConDLL) FContext.LayOutConDLL->ClearActiveCon();
  if (FContext.InitActPanel) FContext.InitActPanel();

  auto manager = TStopObjectsManager::Create();
  manager->Init();
  std::weak_ptr<TDeleteConsControl*> token = FSelfToken;
  manager->SetOnAllObjectsStopped([token] {
    if (auto self = token.lock()) (*self)->OnAllObjectsStopped();
  });
  // Null stop objects are left out, and the manager waits only for the others.
  for (const std::shared_ptr<TMediaSafeStopObject>& stopObject : FStopObjects)
    if (stopObject) manager->AddStoppedObject(stopObject);
  // This is the reference that the destructor locks to cancel a stop that is still pending.
  StopObjectsManager = manager;
  manager->Execute();
}

void TDeleteConsControl::OnAllObjectsStopped() {
  // The deletion ends here whatever happens below.
  struct TFinish {
    TDeleteConsControl& Control;
    ~TFinish() { Control.Finish(); }
  } finish{*this};

  TDesignedObjectManager* designed = FContext.DesignedObject;
  TDesignedObjectList* list = designed ? designed->GetCurrentDesignedObjectList() : nullptr;
  // Only items still on the page being designed are touched.
  std::vector<TDesignedObject*> going;
  for (std::size_t i = 0; i < ActiveDesignedMediaList.size(); ++i) {
    TDesignedObject* item = ActiveDesignedMediaList[i];
    // An item is kept only if it is still in the current list and still carries the stop object
    // recorded at Execute; an item removed or replaced in the meantime is left alone.
    if (list && list->IndexOf(item) >= 0 && item->MediaSafeStopObject == FStopObjects[i])
      going.push_back(item);
  }
  auto deleteAll = [this, designed, &going] {
    for (TDesignedObject* item : going) {
      TDesignedMedia* designedMedia =
          item->MediaObject ? item->MediaObject->DesignedMedia.get() : nullptr;
      // The laid-out control is removed from the layout library before the designed object is
      // deleted, while BindCon is still reachable.
      if (FContext.LayOutConDLL && designedMedia && designedMedia->BindCon())
        FContext.LayOutConDLL->DeleteLaidOutCon(designedMedia->BindCon());
      // Removes the media from the page's views as well.
      designed->DeleteDesignedObject(item);
    }
  };
  // With undo, the recorder is given the items together with the deletion to run; without it, the
  // deletion runs directly.
  if (FContext.Undo)
    FContext.Undo->RecordDeleteMedia(going, deleteAll);
  else
    deleteAll();
  if (FContext.MediaModule) FContext.MediaModule->SelectDesignPanel();
}

void TDeleteConsControl::Finish() {
  // Both index-aligned lists are cleared together and the manager reference is dropped, so the
  // next Execute starts fresh.
  ActiveDesignedMediaList.clear();
  FStopObjects.clear();
  StopObjectsManager.reset();
  FIsRepeatExecute = false;
  // The cursor is restored at most once, matching the single override set in Execute.
  if (FCursorOverridden) QGuiApplication::restoreOverrideCursor();
  FCursorOverridden = false;
}
