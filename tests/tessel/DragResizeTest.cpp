/*
 * Drives drag moves and handle resizes through simulated mouse events on the fixture's design
 * container, then checks where controls, handles and dashed outlines end up. In the DragMove tests
 * a press on a selected control, pointer steps and a release must leave the controls in place
 * while outlines preview the move, then apply the whole offset and send one position report on
 * release. The HandleResize tests press one drag point, step and release, always in that order,
 * and compare the result with the pure geometry tables. Cancelling outside the container, nested
 * children, flipping and grey handles are covered too.
 */
#include "TesselFixture.h"

#include "uDragPoint.h"

namespace tessel::test {
namespace {

class DragMove : public TesselFixture {
 protected:
  // Gives the dash-dot rectangle drawer from the fixture's public component; the tests read its
  // drawn rectangles, overlay and drawing state.
  TDrawDashDotRect_DrawFocusRect& Drawer() { return FSys->PublicComponent().DrawDashDotRect(); }
};

TEST_F(DragMove, MovesTheSelectionByTheWholeDistanceOnRelease) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  Click(a);
  Click(b, Qt::ShiftModifier);
  // The clicks above can already send a position report, so the list is emptied to count only this
  // drag's reports.
  FHost->PositionReports.clear();

  Press(b, QPoint(10, 10));
  // From (10, 10) to (30, 25) is an offset of (20, 15), so a's outline starts at (100, 50) + (20,
  // 15) = (120, 65) and b's at (320, 65).
  MoveTo(b, QPoint(30, 25));
  // The controls stay put while outlines show where they would go.
  EXPECT_EQ(a->pos(), QPoint(100, 50));
  const QPoint origin = FContainer->mapToGlobal(QPoint(0, 0));
  // The outlines are in global coordinates, hence the container origin added to each.
  QList<QRect> expected = {QRect(origin + QPoint(120, 65), QSize(100, 80)),
                           QRect(origin + QPoint(320, 65), QSize(100, 80))};
  EXPECT_EQ(Drawer().DrawnRects(), expected);
  ASSERT_NE(Drawer().Overlay(), nullptr);
  // With this attribute Qt passes mouse events through the overlay, so the drag keeps getting its
  // pointer events.
  EXPECT_TRUE(Drawer().Overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));

  MoveTo(b, QPoint(50, 40));
  // The offset is now (40, 30): a's outline at (140, 80), b's at (340, 80).
  expected = {QRect(origin + QPoint(140, 80), QSize(100, 80)),
              QRect(origin + QPoint(340, 80), QSize(100, 80))};
  EXPECT_EQ(Drawer().DrawnRects(), expected) << "the old outlines are erased";
  Release(b, QPoint(50, 40));

  EXPECT_EQ(a->pos(), QPoint(140, 80));
  EXPECT_EQ(b->pos(), QPoint(340, 80));
  EXPECT_FALSE(Drawer().IsDrawing());
  EXPECT_EQ(Drawer().Overlay(), nullptr);
  // The top-left handle sits 8 pixels above and left of the control: (140 - 8, 80 - 8) = (132,
  // 72).
  EXPECT_EQ(ActiveConOf(a)->DragPoint(TDragPointKind::TopLeft)->pos(), QPoint(132, 72));
  ASSERT_EQ(FHost->PositionReports.size(), 1u);
  // One report for the whole drag, listing both moved controls.
  EXPECT_EQ(FHost->PositionReports[0], Media({a, b}));
}

// A purely horizontal step (dy 0) draws no outline, yet the release still moves by (10, 0).
TEST_F(DragMove, ReleasedLevelWithTheStartStillMovesTheFullDistance) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Press(a, QPoint(10, 10));
  MoveTo(a, QPoint(20, 10));
  EXPECT_TRUE(Drawer().DrawnRects().isEmpty()) << "no outline while level with the start";
  Release(a, QPoint(20, 10));
  EXPECT_EQ(a->pos(), QPoint(110, 50));
}

TEST_F(DragMove, LeavingTheContainerCancels) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Press(a, QPoint(10, 10));
  MoveTo(a, QPoint(30, 30));
  FHost->PositionReports.clear();
  // Relative to a at x 100, the pointer lands at container x -50.
  MoveTo(a, QPoint(-150, 30));  // left of the container
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
  EXPECT_FALSE(Drawer().IsDrawing());
  Release(a, QPoint(-150, 30));
  // Released outside the container, the control stays at its start and nothing is reported.
  EXPECT_EQ(a->pos(), QPoint(100, 50));
  EXPECT_TRUE(FHost->PositionReports.empty());
  // Back inside with no drag: the default cursor again.
  MoveTo(a, QPoint(10, 10));
  QTest::mouseMove(FContainer, QPoint(400, 400));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Panel and child are both selected; the offset (20, 30) moves the panel from (100, 100) to (120,
// 130), while the child keeps (10, 10) in its parent's coordinates.
TEST_F(DragMove, ANestedChildIsDroppedAndMovesOnlyWithItsParent) {
  auto* panel = new TPanel(FContainer);
  panel->setGeometry(100, 100, 300, 200);
  panel->show();
  QLabel* child = AddCon(QRect(10, 10, 50, 50), panel);
  Bind(panel);
  Management().AddActiveCon(panel);
  Management().AddActiveCon(child);

  Press(panel, QPoint(100, 100));
  MoveTo(panel, QPoint(120, 130));
  EXPECT_FALSE(IsSelected(child)) << "dropped at the first step";
  Release(panel, QPoint(120, 130));
  EXPECT_EQ(panel->pos(), QPoint(120, 130));
  EXPECT_EQ(child->pos(), QPoint(10, 10));
}

// The grandchild sits two levels down behind a plain QWidget, and is still dropped from the move.
TEST_F(DragMove, AFastDragNeverMovesANestedChildTwice) {
  auto* panel = new TPanel(FContainer);
  panel->setGeometry(100, 100, 300, 200);
  panel->show();
  auto* inner = new QWidget(panel);
  inner->setGeometry(20, 20, 200, 150);
  inner->show();
  QLabel* grandchild = AddCon(QRect(10, 10, 50, 50), inner);
  Bind(panel);
  Management().AddActiveCon(panel);
  Management().AddActiveCon(grandchild);

  // Press and release with no pointer step between them.
  Press(panel, QPoint(250, 180));
  Release(panel, QPoint(275, 190));
  // Press at (250, 180), release at (275, 190): offset (25, 10), so the panel goes from (100, 100)
  // to (125, 110).
  EXPECT_EQ(panel->pos(), QPoint(125, 110));
  EXPECT_EQ(grandchild->pos(), QPoint(10, 10));
  EXPECT_EQ(FHost->PositionReports.back(), Media({panel}));
  EXPECT_FALSE(IsSelected(grandchild));
}

class HandleResize : public TesselFixture {
 protected:
  // Drags one handle of a's by (dx, dy) and releases it there.
  void DragHandle(QWidget* con, TDragPointKind kind, int dx, int dy) {
    TDragPoint* point = ActiveConOf(con)->DragPoint(kind);
    // The press lands at (4, 4), the middle of the 8 by 8 handle.
    Press(point, QPoint(4, 4));
    MoveTo(point, QPoint(4 + dx, 4 + dy));
    Release(point, QPoint(4 + dx, 4 + dy));
  }
};

// Each case makes a fresh 100 by 80 control at (100, 50), selects it with a click and drags one
// handle; the expected rectangles match the ResizedBounds table. In the flip case the right edge
// ends at 200 - 120 = 80, left of the left edge at 100, so the rectangle becomes 80 to 100 across
// and 50 to 140 down.
TEST_F(HandleResize, EveryHandleThroughRealEvents) {
  struct Case {
    const char* Name;
    TDragPointKind Kind;
    int dx, dy;
    QRect Expected;
  };
  using G = TLayoutGeometry;
  const Case cases[] = {
      {"top-left", TDragPointKind::TopLeft, -10, -5, G::FromLTRB(90, 45, 200, 130)},
      {"bottom-left", TDragPointKind::BottomLeft, 10, 20, G::FromLTRB(110, 50, 200, 150)},
      {"top-right", TDragPointKind::TopRight, 15, 10, G::FromLTRB(100, 60, 215, 130)},
      {"bottom-right", TDragPointKind::BottomRight, -30, -40, G::FromLTRB(100, 50, 170, 90)},
      {"left-middle", TDragPointKind::LeftMiddle, 20, 9, G::FromLTRB(120, 50, 200, 130)},
      {"top-middle", TDragPointKind::TopMiddle, 9, -10, G::FromLTRB(100, 40, 200, 130)},
      {"right-middle", TDragPointKind::RightMiddle, 5, -9, G::FromLTRB(100, 50, 205, 130)},
      {"bottom-middle", TDragPointKind::BottomMiddle, -9, 7, G::FromLTRB(100, 50, 200, 137)},
      {"bottom-right flipped past the left edge", TDragPointKind::BottomRight, -120, 10,
       G::FromLTRB(80, 50, 100, 140)},
  };
  for (const Case& c : cases) {
    QLabel* a = AddCon(QRect(100, 50, 100, 80));
    Click(a);
    FHost->PositionReports.clear();
    DragHandle(a, c.Kind, c.dx, c.dy);
    EXPECT_EQ(a->geometry(), c.Expected) << c.Name;
    // After the resize the bottom-right handle moves to the new right and bottom edges.
    EXPECT_EQ(ActiveConOf(a)->DragPoint(TDragPointKind::BottomRight)->pos(),
              QPoint(G::Right(c.Expected), G::Bottom(c.Expected)))
        << c.Name;
    EXPECT_EQ(FHost->PositionReports.size(), 1u) << c.Name;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.Name;
    // Clears the selection, unbinds the control and only then deletes it, so the next case starts
    // with nothing selected or bound.
    Management().ClearActiveCon();
    Management().DeleteLaidOutCon(a);
    delete a;
  }
}

TEST_F(HandleResize, OutlinePreviewsTheNewRectangle) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Click(a);
  TDragPoint* point = ActiveConOf(a)->DragPoint(TDragPointKind::BottomRight);
  Press(point, QPoint(4, 4));
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  // Pressing a handle sets a cross override cursor until release.
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  QTest::mouseMove(point, QPoint(14, 24));
  const QPoint origin = FContainer->mapToGlobal(QPoint(0, 0));
  // Moving (10, 20) from the press grows the 100 by 80 control to 110 by 100, drawn at its global
  // top-left.
  const QList<QRect> expected = {QRect(origin + QPoint(100, 50), QSize(110, 100))};
  EXPECT_EQ(FSys->PublicComponent().DrawDashDotRect().DrawnRects(), expected);
  EXPECT_EQ(a->size(), QSize(100, 80)) << "the control waits for the release";
  Release(point, QPoint(14, 24));
  EXPECT_EQ(a->geometry(), QRect(100, 50, 110, 100));
}

// Dragging the right edge by -100 puts it onto the left edge at 100; ResizedBounds then yields the
// empty rectangle, the control keeps its bounds, and a report is still sent.
TEST_F(HandleResize, EndingOnTheOppositeEdgeKeepsTheOldBounds) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Click(a);
  FHost->PositionReports.clear();
  DragHandle(a, TDragPointKind::RightMiddle, -100, 5);
  EXPECT_EQ(a->geometry(), QRect(100, 50, 100, 80));
  EXPECT_EQ(FHost->PositionReports.size(), 1u);
}

// With two controls selected the handles are grey and have no mouse-down handler, so the drag
// neither resizes nor reaches the container, and a stays selected.
TEST_F(HandleResize, GreyHandlesDoNotResize) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  Click(a);
  Click(b, Qt::ShiftModifier);
  FHost->SelectDesignPanelCount = 0;
  DragHandle(a, TDragPointKind::BottomRight, 20, 20);
  EXPECT_EQ(a->geometry(), QRect(100, 50, 100, 80));
  EXPECT_EQ(FHost->SelectDesignPanelCount, 0) << "the press must not reach the container";
  EXPECT_TRUE(IsSelected(a));
}

}  // namespace
}  // namespace tessel::test
