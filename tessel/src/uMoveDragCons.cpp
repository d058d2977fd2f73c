/*
 * Runs a drag-move of the whole selection as Start, then repeated Step calls, then End, all driven
 * by the pointer. Start records the cursor and opens outline drawing on the container. Each Step,
 * while the left button is down inside the container, takes the old dotted outlines off and draws
 * new ones offset by the distance so far; a Step without those conditions cancels the drag. End
 * removes the outlines, moves the controls by the final distance and reports positions. FMoving
 * guards End, and FMoved marks whether a step has run.
 */
#include "uMoveDragCons.h"

#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <QWidget>

namespace tessel {

void TMoveDragCons::Start() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  TPublicComponent& pub = FSys.PublicComponent();
  FStartPoint = pub.InputState().CursorPos();
  // With the list empty, the first DrawAll in Step has nothing to take off.
  management->ActiveConList().ActiveConDashDotRectList().Clear();
  pub.DrawDashDotRect().BeginDraw(management->LaidOutContainer().Container());
  FMoving = true;
  FMoved = false;
}

void TMoveDragCons::Step() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  TPublicComponent& pub = FSys.PublicComponent();
  FCurrentPoint = pub.InputState().CursorPos();
  // Both the rectangle and the cursor are in screen coordinates.
  FInside = management->LaidOutContainer().ScreenRect().contains(FCurrentPoint);
  const bool leftDown = pub.InputState().IsLeftButtonDown();

  if (FMoving && FInside && leftDown) {
    Fdx = FCurrentPoint.x() - FStartPoint.x();
    Fdy = FCurrentPoint.y() - FStartPoint.y();
    // Dropped only on the first moving step, before any outline is built.
    if (!FMoved) management->DropNestedMembers();
    // Level with the start point in either direction, the last outlines stay.
    if (FCurrentPoint.x() != FStartPoint.x() && FCurrentPoint.y() != FStartPoint.y()) {
      TActiveConDashDotRectList& outlines = management->ActiveConList().ActiveConDashDotRectList();
      outlines.DrawAll(pub.DrawDashDotRect());
      RebuildOutlines(Fdx, Fdy);
      outlines.DrawAll(pub.DrawDashDotRect());
    }
    // Set even on a level step, so nested members are dropped only once.
    FMoved = true;
  } else if (FMoving) {
    // Reached when the button is up or the pointer has left the container; outside, the cursor
    // becomes the "no" sign.
    Cancel(FInside);
  } else if (FInside) {
    // When no drag is running and the pointer is inside, any cursor the drag set is removed.
    pub.ScreenCursor().SetCursor(Qt::ArrowCursor);
  }
}

void TMoveDragCons::Cancel(bool Inside) {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  TPublicComponent& pub = FSys.PublicComponent();
  if (!Inside) pub.ScreenCursor().SetCursor(Qt::ForbiddenCursor);
  FMoving = false;
  // Drawing the current outlines once more takes them off. Nothing moves, and a later End returns
  // at once because FMoving is now false.
  management->ActiveConList().ActiveConDashDotRectList().DrawAll(pub.DrawDashDotRect());
  pub.DrawDashDotRect().EndDraw();
  FMoved = false;
}

void TMoveDragCons::RebuildOutlines(int dx, int dy) {
  TActiveConList& selection = FSys.LaidOutConManagement()->ActiveConList();
  TActiveConDashDotRectList& outlines = selection.ActiveConDashDotRectList();
  outlines.Clear();
  for (int i = 0; i < selection.Count(); ++i) {
    const QWidget* con = selection.Item(i)->BindConProperty().Con;
    // The controls stay put until End, so each outline is the control's screen bounds shifted by
    // the whole distance since Start, not by the last step.
    if (con) outlines.Add(TLaidOutConManagement::ScreenBounds(con).translated(dx, dy));
  }
}

void TMoveDragCons::End() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  // End only acts after a Start that was not cancelled.
  if (!FMoving || !management) return;
  TPublicComponent& pub = FSys.PublicComponent();
  FMoving = false;
  management->ActiveConList().ActiveConDashDotRectList().DrawAll(pub.DrawDashDotRect());
  pub.DrawDashDotRect().EndDraw();
  FCurrentPoint = pub.InputState().CursorPos();
  // The distance is taken from the cursor at release, which may differ from the last Step's.
  Fdx = FCurrentPoint.x() - FStartPoint.x();
  Fdy = FCurrentPoint.y() - FStartPoint.y();
  // A press and release with no pointer step in between never dropped the
  // nested members; a child moved with its parent must not move again.
  management->DropNestedMembers();
  TLayOutCon* layOutCon = FSys.LayOutCon();
  // The move goes through the key mover's MoveSelection, which reports nothing; the single report
  // follows.
  layOutCon->DragCon().MoveConsOnKey().MoveSelection(Fdx, Fdy);
  FMoved = false;
  layOutCon->ChangeConsPositionControl().Execute();
}

}  // namespace tessel
