/*
 * Runs the rubber-band selection on the container. A press records the start point and, without
 * Shift, clears the selection; each move redraws the dashed rectangle; the release selects every
 * visible bound control whose screen bounds intersect the band. The three handlers share FActive,
 * FStartPoint and the container's SelectionRect, so they must come in press, moves, release order.
 * A move that finds the left button already up ends the band itself.
 */
#include "uHandleLaidOutContainer.h"

#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uLayoutGeometry.h"
#include "uPublicComponent.h"
#include "uPublicInterface.h"
#include "uSystem.h"

#include <QWidget>

namespace tessel {

void THandleLaidOutContainer::OnMouseDown() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  TPublicComponent& pub = FSys.PublicComponent();
  TLaidOutContainer& container = management->LaidOutContainer();
  // Shift keeps the existing selection, so the band adds to it.
  if (!pub.InputState().IsKeyDown(Qt::Key_Shift)) {
    FSys.PublicInterface()->SelectDesignPanel();
    management->ClearActiveCon();
  }
  // Keys act only while the focus is in the container; a click there puts it
  // there, whatever the host focused meanwhile.
  if (container.Container()) container.Container()->setFocus(Qt::MouseFocusReason);
  // CursorPos is in screen coordinates, so the band is kept on screen too.
  FStartPoint = pub.InputState().CursorPos();
  container.SelectionRect = QRect();
  pub.DrawDashDotRect().BeginDraw(container.Container());
  FActive = true;
}

void THandleLaidOutContainer::OnMouseMove() {
  if (!FActive) return;
  TPublicComponent& pub = FSys.PublicComponent();
  if (!pub.InputState().IsLeftButtonDown()) {
    OnMouseUp();
    return;
  }
  FCurrentPoint = pub.InputState().CursorPos();
  // A band with zero width or height is not redrawn, and the previous rectangle stays as drawn.
  if (FCurrentPoint.x() == FStartPoint.x() || FCurrentPoint.y() == FStartPoint.y()) return;
  TLaidOutContainer& container = FSys.LaidOutConManagement()->LaidOutContainer();
  pub.DrawDashDotRect().DrawRect(container.SelectionRect);
  container.SelectionRect = TLayoutGeometry::NormalisedRect(FStartPoint, FCurrentPoint);
  pub.DrawDashDotRect().DrawRect(container.SelectionRect);
}

void THandleLaidOutContainer::OnMouseUp() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!FActive || !management) return;
  // FActive is cleared first, so a second release, or OnMouseMove calling in, finds no band and
  // returns.
  FActive = false;
  TPublicComponent& pub = FSys.PublicComponent();
  TLaidOutContainer& container = management->LaidOutContainer();
  pub.DrawDashDotRect().DrawRect(container.SelectionRect);
  pub.DrawDashDotRect().EndDraw();
  FCurrentPoint = pub.InputState().CursorPos();
  // The band is rebuilt from the release position, so a release with no moves in between still
  // gives a rectangle to test against.
  container.SelectionRect = TLayoutGeometry::NormalisedRect(FStartPoint, FCurrentPoint);
  TLaidOutConList& bound = management->LaidOutConList();
  for (int i = 0; i < bound.Count(); ++i) {
    TBindConProperty& binding = bound.Item(i)->BindConProperty();
    const QWidget* con = binding.Con;
    if (!con || con->isHidden()) continue;
    // ScreenBounds maps the control to screen coordinates, the same system as the band built from
    // CursorPos.
    if (!TLaidOutConManagement::ScreenBounds(con).intersects(container.SelectionRect)) continue;
    management->SelectCon(binding);
    management->UpdateHandleDisplay();
  }
  // The selection is reported once, after the loop, and not once for each control it selected.
  FSys.LayOutCon()->SelectConsControl().ReportSelection();
}

}  // namespace tessel
