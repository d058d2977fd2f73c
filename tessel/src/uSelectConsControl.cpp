/*
 * Turns clicks into selection changes and reports the selection to the host. OnConMouseDown
 * handles left clicks, Shift toggling and starting a drag-move. SelectAll adds every visible bound
 * control. Both finish in ReportSelection, which compares the list with the one reported last.
 */
#include "uSelectConsControl.h"

#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uPublicComponent.h"
#include "uPublicInterface.h"
#include "uSystem.h"

#include <QWidget>

namespace tessel {

void TSelectConsControl::OnConMouseDown(TBindConProperty& aBinding, Qt::MouseButton button) {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management || button != Qt::LeftButton) return;
  const bool shift = FSys.PublicComponent().InputState().IsKeyDown(Qt::Key_Shift);
  // The keys that follow a click must reach the selection.
  if (QWidget* container = management->LaidOutContainer().Container())
    container->setFocus(Qt::MouseFocusReason);
  // Shift toggles this one control and never starts a drag.
  if (shift) {
    if (aBinding.ActiveCon)
      management->DeselectCon(aBinding);
    else
      management->SelectCon(aBinding);
    management->UpdateHandleDisplay();
  } else if (!aBinding.ActiveCon) {
    // A click on a member keeps a multi-selection, so any member drags it.
    management->ClearActiveCon();
    management->SelectCon(aBinding);
    management->UpdateHandleDisplay();
  }
  // A plain click starts a drag-move unless the view is locked. This includes a click on a control
  // that is already selected, which leaves the selection as it was.
  if (!management->ViewLocked() && !shift) FSys.LayOutCon()->DragCon().MoveDragCons().Start();
  ReportSelection();
}

void TSelectConsControl::SelectAll() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  TLaidOutConList& bound = management->LaidOutConList();
  for (int i = 0; i < bound.Count(); ++i) {
    TBindConProperty& binding = bound.Item(i)->BindConProperty();
    // Hidden controls and bindings without a control are skipped.
    if (binding.Con && !binding.Con->isHidden()) management->SelectCon(binding);
  }
  management->UpdateHandleDisplay();
  ReportSelection();
}

void TSelectConsControl::ReportSelection() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  const TDesignedMediaList list = management->ActiveConList().DesignedMediaValues();
  // Example: clicking the same single control twice gives IsSame false on the first report and
  // true on the second.
  const bool IsSame = list == FLastReported;
  // Stored before the call, so a report made from within the host's handler compares against this
  // list.
  FLastReported = list;
  FSys.PublicInterface()->SelectMediaOnDesignPanel(list, IsSame);
}

}  // namespace tessel
