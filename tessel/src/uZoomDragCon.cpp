/*
 * Resizes one selected control by dragging one of its handles, in Start, Step, End order. Start
 * remembers the handle kind, the selection record and the cursor, and shows the cross cursor. Each
 * Step takes the previous dotted outline off and draws one for the bounds ResizedBounds gives, in
 * screen coordinates. End removes the outline, applies the final bounds and reports positions. The
 * record is checked through LiveActiveCon at every step, since it may be deselected during the
 * drag.
 */
#include "uZoomDragCon.h"

#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <QWidget>

namespace tessel {

void TZoomDragCon::Start(TActiveCon& aActiveCon, TDragPoint& aDragPoint) {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  TPublicComponent& pub = FSys.PublicComponent();
  pub.ScreenCursor().SetCursor(Qt::CrossCursor);
  FDragPointKind = aDragPoint.Kind();
  FActiveCon = &aActiveCon;
  FStartPoint = pub.InputState().CursorPos();
  // Empty, so the first Step has no earlier outline to take off.
  aActiveCon.ScreenOutline = QRect();
  pub.DrawDashDotRect().BeginDraw(management->LaidOutContainer().Container());
  FActive = true;
}

TActiveCon* TZoomDragCon::LiveActiveCon() const {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  return management && management->IsActiveCon(FActiveCon) ? FActiveCon : nullptr;
}

void TZoomDragCon::Step() {
  if (!FActive) return;
  TPublicComponent& pub = FSys.PublicComponent();
  // A released button ends the resize on the next step, even without a release event.
  if (!pub.InputState().IsLeftButtonDown()) {
    End();
    return;
  }
  TActiveCon* activeCon = LiveActiveCon();
  const QWidget* con = activeCon ? activeCon->BindConProperty().Con : nullptr;
  if (!con) return;
  FCurrentPoint = pub.InputState().CursorPos();
  Fdx = FCurrentPoint.x() - FStartPoint.x();
  Fdy = FCurrentPoint.y() - FStartPoint.y();
  // Level with the start point in either direction, the last outline stays, as in the drag-move.
  if (FCurrentPoint.x() == FStartPoint.x() || FCurrentPoint.y() == FStartPoint.y()) return;
  pub.DrawDashDotRect().DrawRect(activeCon->ScreenOutline);
  // The control does not change during the drag, so the deltas are always totals from Start.
  activeCon->NewBounds = TLayoutGeometry::ResizedBounds(con->geometry(), FDragPointKind, Fdx, Fdy);
  const QWidget* parent = con->parentWidget();
  activeCon->ScreenOutline =
      parent ? activeCon->NewBounds.translated(parent->mapToGlobal(QPoint(0, 0)))
             : activeCon->NewBounds;
  pub.DrawDashDotRect().DrawRect(activeCon->ScreenOutline);
}

void TZoomDragCon::End() {
  if (!FActive) return;
  FActive = false;
  TPublicComponent& pub = FSys.PublicComponent();
  TActiveCon* activeCon = LiveActiveCon();
  // Cleared at once; with FActive false, later Step and End calls do nothing.
  FActiveCon = nullptr;
  if (activeCon) pub.DrawDashDotRect().DrawRect(activeCon->ScreenOutline);
  pub.DrawDashDotRect().EndDraw();
  QWidget* con = activeCon ? activeCon->BindConProperty().Con : nullptr;
  if (!con) {
    // When the record was deselected or its control is gone, only the cursor is restored and
    // nothing is reported.
    pub.ScreenCursor().SetCursor(Qt::ArrowCursor);
    return;
  }
  FCurrentPoint = pub.InputState().CursorPos();
  Fdx = FCurrentPoint.x() - FStartPoint.x();
  Fdy = FCurrentPoint.y() - FStartPoint.y();
  // The final size comes from the release position, which may differ from the last Step's.
  QRect bounds = TLayoutGeometry::ResizedBounds(con->geometry(), FDragPointKind, Fdx, Fdy);
  // An edge released exactly on its opposite edge collapses the rectangle to
  // nothing; the control keeps its size rather than vanish into the corner.
  if (bounds.isEmpty()) bounds = con->geometry();
  activeCon->NewBounds = bounds;
  FSys.LaidOutConManagement()->ApplyBounds(*activeCon, bounds);
  con->update();
  pub.ScreenCursor().SetCursor(Qt::ArrowCursor);
  FSys.LayOutCon()->ChangeConsPositionControl().Execute();
}

}  // namespace tessel
