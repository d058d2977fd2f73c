/*
 * Builds the editing controls over one shared context and routes the layout library's reports,
 * which arrive through hooks on the media module and the designed-object manager, to them. The
 * menu commands go through the undo object, so each becomes one recorded step. Attach runs last in
 * construction, once every control its hooks call exists, and Detach runs first in destruction.
 * While a deletion runs, selection and move reports are filtered so the media being deleted are
 * neither selected nor moved.
 */
#include "views/ideedit/uEditMedia.h"

#include <QWidget>

#include "entity/mediamodule/uMediaModule.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "layoutbinding/uILayOutConDLL.h"
#include "views/ideedit/undo/uDesignUndo.h"

// FContext is moved in before any control is made, because each control is built from this member
// and not from the argument.
TEditMedia::TEditMedia(TEditMediaContext aContext, TApplicationEvents* apeIDEMessage,
                       TIDEMessage::TLinks aIDEMessageLinks)
    : FContext(std::move(aContext)) {
  SelectMediaControl = std::make_unique<TSelectMediaControl>(FContext);
  ChangeConsPositionByDrag = std::make_unique<TChangeConsPositionByDrag>(FContext);
  DeleteConsControl = std::make_unique<TDeleteConsControl>(FContext);
  SetMediaZOrder = std::make_unique<TSetMediaZOrder>(FContext);
  IDEMessage = std::make_unique<TIDEMessage>(apeIDEMessage, std::move(aIDEMessageLinks));
  ShowConsControl = std::make_unique<TShowConsControl>(FContext);
  LockDesignPanel = std::make_unique<TLockDesignPanel>(FContext);
  Undo = std::make_unique<TDesignUndo>(FContext, *SelectMediaControl, *SetMediaZOrder);
  // The controls were built from FContext, so setting Undo here makes it reachable through the
  // context from then on.
  FContext.Undo = Undo.get();
  // The hooks go in only now, because a report arriving through them can reach any control.
  Attach();
}

TEditMedia::~TEditMedia() {
  // The entity objects outlive this one, so their hooks are cleared before any control is freed; a
  // later report then finds no handler.
  Detach();
  // The steps work through the objects below: they go first.
  FContext.Undo = nullptr;
  Undo.reset();
  LockDesignPanel.reset();
  ShowConsControl.reset();
  IDEMessage.reset();
  SetMediaZOrder.reset();
  DeleteConsControl.reset();
  ChangeConsPositionByDrag.reset();
  SelectMediaControl.reset();
}

void TEditMedia::Attach() {
  if (TMediaModule* module = FContext.MediaModule) {
    module->OnSelectDesignPanel = [this] { SelectDesignPanel(); };
    module->OnDeleteCons = [this](const tessel::TDesignedMediaList& list) {
      DeleteConsControl->Execute(list);
    };
    module->OnMediasBringToFront = [this] { BringToFront(); };
    module->OnMediasSendToBack = [this] { SendToBack(); };
  }
  if (TDesignedObjectManager* designed = FContext.DesignedObject) {
    designed->OnSelectMediaOnDesignPanel = [this](const tessel::TDesignedMediaList& list,
                                                  bool IsSame) {
      SelectMediaControl->SelectMediaOnDesignPanel(WithoutDeleted(list), IsSame);
    };
    designed->OnChangeConPositionByDrag = [this](const tessel::TDesignedMediaList& list) {
      ChangeConPositionByDrag(WithoutDeleted(list));
    };
    // Without a library the manager's getter is left as it was; Detach still clears it.
    if (ILayOutConDLL* dll = FContext.LayOutConDLL)
      designed->GetActiveDesignedMediaList = [dll] { return dll->GetActiveDesignedMediaList(); };
  }
}

void TEditMedia::Detach() {
  if (TMediaModule* module = FContext.MediaModule) {
    module->OnSelectDesignPanel = nullptr;
    module->OnDeleteCons = nullptr;
    module->OnMediasBringToFront = nullptr;
    module->OnMediasSendToBack = nullptr;
  }
  if (TDesignedObjectManager* designed = FContext.DesignedObject) {
    designed->OnSelectMediaOnDesignPanel = nullptr;
    designed->OnChangeConPositionByDrag = nullptr;
    designed->GetActiveDesignedMediaList = nullptr;
  }
}

tessel::TDesignedMediaList TEditMedia::WithoutDeleted(
    const tessel::TDesignedMediaList& aList) const {
  // With no deletion running, the list is returned unchanged. Otherwise, for a report of {A, B, C}
  // where B is being deleted, the result is {A, C}.
  if (!DeleteConsControl->IsRepeatExecute()) return aList;
  tessel::TDesignedMediaList kept;
  for (tessel::TDesignedMediaRef ref : aList)
    if (!DeleteConsControl->IsBeingDeleted(static_cast<TDesignedMedia*>(ref))) kept.push_back(ref);
  return kept;
}

void TEditMedia::ChangeConPositionByDrag(const tessel::TDesignedMediaList& aList) {
  // One step per report: a drag, a handle resize, a key move or an
  // alignment, for the whole selection.
  std::vector<TMediaObject*> media;
  // Null entries and media without a MediaObject are skipped, so the step lists only the objects
  // that can be restored.
  for (tessel::TDesignedMediaRef ref : aList)
    if (auto* designed = static_cast<TDesignedMedia*>(ref); designed && designed->MediaObject)
      media.push_back(designed->MediaObject);
  // The affected objects are collected before the change runs and handed over with a label and the
  // change, so the whole selection forms one step.
  Undo->RecordMediaEdit(media, QStringLiteral("移动或缩放"),
                        [this, &aList] { ChangeConsPositionByDrag->Execute(aList); });
}

void TEditMedia::BringToFront() {
  Undo->RecordZOrder(QStringLiteral("置于顶层"), [this] { SetMediaZOrder->BringToFront(); });
}

void TEditMedia::SendToBack() {
  Undo->RecordZOrder(QStringLiteral("置于底层"), [this] { SetMediaZOrder->SendToBack(); });
}

void TEditMedia::HideSelectedMedia() {
  Undo->RecordVisibility(QStringLiteral("隐藏选择"),
                         [this] { ShowConsControl->HideSelectedMedia(); });
}

void TEditMedia::HideAll() {
  Undo->RecordVisibility(QStringLiteral("隐藏全部"), [this] { ShowConsControl->HideAll(); });
}

void TEditMedia::ShowAll() {
  Undo->RecordVisibility(QStringLiteral("显示全部"), [this] { ShowConsControl->ShowAll(); });
}

void TEditMedia::SelectDesignPanel() {
  // A click on the empty panel: the keys now belong to the panel.
  QWidget* panel = FContext.DesignPanel;
  // The focus moves only to a panel that is shown and enabled, but the white board is selected in
  // every case.
  if (panel && panel->isVisible() && panel->isEnabled()) panel->setFocus(Qt::MouseFocusReason);
  SelectMediaControl->SelectWhiteBoard();
}

void TEditMedia::DisableHandleMessage() {
  // The library is switched only when there is one; the host hook always exists and is always
  // switched.
  if (FContext.LayOutConDLL) FContext.LayOutConDLL->DisableHandleMessage();
  IDEMessage->DisableHandleMessage();
}

void TEditMedia::EnableHandleMessage() {
  if (FContext.LayOutConDLL) FContext.LayOutConDLL->EnableHandleMessage();
  IDEMessage->EnableHandleMessage();
}
