/*
 * Forwards the hooks' entry points to the interaction objects. Presses on controls go to
 * selection, and a left press on a drag point starts a zoom drag. Each move steps both the move
 * drag and the zoom drag, and each left release ends both.
 */
#include "uLayOutCon.h"

#include "uSystem.h"

namespace tessel {

TLayOutCon::TLayOutCon(TSystem& aSys)
    : FDragCon(aSys, aSys.LaidOutConManagement()),
      FRangeCon(aSys),
      FHandleLaidOutContainer(aSys),
      FHandleIDEShortCutKey(aSys),
      FRefreshConControl(aSys),
      FSelectConsControl(aSys),
      FChangeConsPositionControl(aSys),
      FDeleteConsControl(aSys) {}

void TLayOutCon::OnConMouseDown(TBindConProperty& aBinding, Qt::MouseButton button) {
  FSelectConsControl.OnConMouseDown(aBinding, button);
}

void TLayOutCon::OnDragPointMouseDown(TActiveCon& aActiveCon, TDragPoint& aDragPoint,
                                      Qt::MouseButton button) {
  // Only the left button starts a resize; any other button on a handle does nothing.
  if (button == Qt::LeftButton) FDragCon.ZoomDragCon().Start(aActiveCon, aDragPoint);
}

void TLayOutCon::OnMouseMove() {
  FDragCon.MoveDragCons().Step();
  FDragCon.ZoomDragCon().Step();
}

void TLayOutCon::OnLButtonUp() {
  FDragCon.MoveDragCons().End();
  FDragCon.ZoomDragCon().End();
}

void TLayOutCon::OnKeyPress() {
  FHandleIDEShortCutKey.OnKeyPress();
}

}  // namespace tessel
