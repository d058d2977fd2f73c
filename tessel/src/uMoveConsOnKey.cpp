/*
 * Moves or resizes every selected control in response to keys, and gives the drag-move's end the
 * same move. Each method fetches the management object afresh and does nothing while it is null.
 * KeyMove and KeyResize each finish with one position report to the host. MoveSelection reports
 * nothing, so its caller decides when to report.
 */
#include "uMoveConsOnKey.h"

#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <QWidget>

namespace tessel {

void TMoveConsOnKey::KeyMove(int dx, int dy) {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  // Done before moving, as at the end of a drag, so a child does not move a second time along with
  // its parent.
  management->DropNestedMembers();
  MoveSelection(dx, dy);
  FSys.LayOutCon()->ChangeConsPositionControl().Execute();
}

void TMoveConsOnKey::MoveSelection(int dx, int dy) {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  TActiveConList& selection = management->ActiveConList();
  for (int i = 0; i < selection.Count(); ++i) {
    TActiveCon& activeCon = *selection.Item(i);
    QWidget* con = activeCon.BindConProperty().Con;
    if (!con) continue;
    // The new bounds come from the control's current geometry, shifted by the offset, so its size
    // is kept. The handles are then placed around the new position.
    activeCon.NewBounds = con->geometry().translated(dx, dy);
    con->move(activeCon.NewBounds.topLeft());
    activeCon.PlaceDragPoints(activeCon.NewBounds);
  }
}

void TMoveConsOnKey::KeyResize(TKeyResize how) {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  TActiveConList& selection = management->ActiveConList();
  for (int i = 0; i < selection.Count(); ++i) {
    TActiveCon& activeCon = *selection.Item(i);
    QWidget* con = activeCon.BindConProperty().Con;
    if (!con) continue;
    // At zero width or height a shrink step gives back the same bounds, and these are still
    // applied.
    activeCon.NewBounds = TLayoutGeometry::KeyResizedBounds(con->geometry(), how);
    management->ApplyBounds(activeCon, activeCon.NewBounds);
  }
  // The host is told once, after all controls, even when no bounds changed.
  FSys.LayOutCon()->ChangeConsPositionControl().Execute();
}

}  // namespace tessel
