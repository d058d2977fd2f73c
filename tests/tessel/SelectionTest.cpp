/*
 * Checks how clicks, Shift+clicks, select-all, the rubber band, a locked view and per-control zoom
 * settle the selection and its drag handles, and what the host is told. The fixture helpers tell
 * the two handle states apart: live means an activated control with eight visible handles that
 * take presses, grey means four grey corners without handlers and hidden middle handles. A single
 * selection is live, while a multi-selection, a locked view or disabled zoom turns it grey. Each
 * selection change yields one report whose IsSame flag tells whether the list stayed the same.
 */
#include "TesselFixture.h"

#include "uDragPoint.h"

namespace tessel::test {
namespace {

class Selection : public TesselFixture {
 protected:
  // Eight black live handles, or four grey corners and no middle handles.
  void ExpectLive(QWidget* con) {
    TActiveCon* a = ActiveConOf(con);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->Activated());
    for (int i = 0; i < csDragPointCount; ++i) {
      TDragPoint* p = a->DragPoint(static_cast<TDragPointKind>(i));
      EXPECT_TRUE(p->isVisible()) << i;
      EXPECT_TRUE(bool(p->OnMouseDown)) << i;
      // Only the corner handles' fill is checked; every handle's frame must be white.
      if (TLayoutGeometry::IsCorner(p->Kind())) {
        EXPECT_EQ(p->FillColor(), QColor(Qt::black)) << i;
      }
      EXPECT_EQ(p->FrameColor(), QColor(255, 255, 255));
    }
  }
  void ExpectGrey(QWidget* con) {
    TActiveCon* a = ActiveConOf(con);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->Activated());
    for (int i = 0; i < csDragPointCount; ++i) {
      TDragPoint* p = a->DragPoint(static_cast<TDragPointKind>(i));
      // No grey handle has a mouse-down handler, and only the corners stay visible, filled grey.
      EXPECT_FALSE(bool(p->OnMouseDown)) << i;
      if (TLayoutGeometry::IsCorner(p->Kind())) {
        EXPECT_TRUE(p->isVisible()) << i;
        EXPECT_EQ(p->FillColor(), QColor(128, 128, 128)) << i;
      } else {
        EXPECT_FALSE(p->isVisible()) << i;
      }
    }
  }
};

TEST_F(Selection, HandlesSurroundTheSelectedControl) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Management().AddActiveCon(a);
  ExpectLive(a);
  TActiveCon* active = ActiveConOf(a);
  for (int i = 0; i < csDragPointCount; ++i) {
    const auto kind = static_cast<TDragPointKind>(i);
    // Each handle is 8 by 8 at DragPointPos of the control's geometry and is parented to the
    // container, so both share container coordinates.
    EXPECT_EQ(active->DragPoint(kind)->geometry(),
              QRect(TLayoutGeometry::DragPointPos(kind, a->geometry()), QSize(8, 8)));
    EXPECT_EQ(active->DragPoint(kind)->parentWidget(), FContainer.data());
  }
  EXPECT_TRUE(FHost->SelectionReports.empty()) << "AddActiveCon reports nothing";
}

TEST_F(Selection, ShiftClickTogglesAndTheHandlesFollow) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  Click(a);
  ExpectLive(a);
  // A second member turns both controls grey; removing it with another Shift+click makes a live
  // again.
  Click(b, Qt::ShiftModifier);
  ExpectGrey(a);
  ExpectGrey(b);
  Click(b, Qt::ShiftModifier);
  EXPECT_FALSE(IsSelected(b));
  ExpectLive(a);

  ASSERT_EQ(FHost->SelectionReports.size(), 3u);
  EXPECT_EQ(FHost->SelectionReports[0].List, Media({a}));
  EXPECT_FALSE(FHost->SelectionReports[0].IsSame);
  EXPECT_EQ(FHost->SelectionReports[1].List, Media({a, b}));
  EXPECT_FALSE(FHost->SelectionReports[1].IsSame);
  EXPECT_EQ(FHost->SelectionReports[2].List, Media({a}));
  EXPECT_FALSE(FHost->SelectionReports[2].IsSame);
  // The plain click started a drag that its release ended (moving by nothing);
  // Shift+clicks start none.
  EXPECT_EQ(FHost->PositionReports.size(), 1u);
}

TEST_F(Selection, ClickOnAMemberKeepsTheMultiSelection) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  QLabel* c = AddCon(QRect(500, 50, 100, 80));
  Click(a);
  Click(b, Qt::ShiftModifier);
  // A plain click on a member keeps the multi-selection and reports it with IsSame set; a click on
  // c replaces the selection.
  Click(b);
  ASSERT_EQ(FHost->SelectionReports.size(), 3u);
  EXPECT_EQ(FHost->SelectionReports[2].List, Media({a, b}));
  EXPECT_TRUE(FHost->SelectionReports[2].IsSame);
  Click(c);
  EXPECT_EQ(FHost->SelectionReports.back().List, Media({c}));
  EXPECT_FALSE(IsSelected(a));
  EXPECT_FALSE(IsSelected(b));
}

TEST_F(Selection, OtherButtonsChangeNothing) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  // A right click neither selects nor reports, and is not passed on to the container.
  QTest::mouseClick(a, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_FALSE(IsSelected(a));
  EXPECT_TRUE(FHost->SelectionReports.empty());
  EXPECT_EQ(FHost->SelectDesignPanelCount, 0) << "the press must not reach the container";
}

TEST_F(Selection, LockViewGreysASingleSelectionAndStopsDrags) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Click(a);
  Management().LockView();
  ExpectGrey(a);
  Management().UnLockView();
  ExpectLive(a);

  Management().LockView();
  FHost->PositionReports.clear();
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  // Under the lock a press still selects b, but its handles are grey and no move starts, so the
  // drag leaves b at (300, 50) without a report.
  Press(b);
  EXPECT_TRUE(IsSelected(b)) << "a locked view still selects";
  ExpectGrey(b);
  EXPECT_FALSE(LayOutCon().DragCon().MoveDragCons().Moving());
  MoveTo(b, QPoint(40, 40));
  Release(b, QPoint(40, 40));
  EXPECT_EQ(b->pos(), QPoint(300, 50));
  EXPECT_TRUE(FHost->PositionReports.empty());
}

TEST_F(Selection, ZoomCanBeSwitchedOffPerControl) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  TLaidOutCon* record = Management().BindingOf(a)->LaidOutCon;
  // Switching zoom off for the control's record greys its handles even as a single selection; a
  // null record changes nothing.
  Management().SetEnabledZoom(record, false);
  Click(a);
  ExpectGrey(a);
  Management().SetEnabledZoom(record, true);
  ExpectLive(a);
  Management().SetEnabledZoom(nullptr, false);  // ignored
  ExpectLive(a);
}

TEST_F(Selection, SelectAllTakesTheVisibleControlsInBindingOrder) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* hidden = AddCon(QRect(300, 50, 100, 80));
  QLabel* b = AddCon(QRect(500, 50, 100, 80));
  hidden->hide();
  // Calls the select-all shortcut directly: the hidden control is skipped, and the two visible
  // ones are selected in binding order and turn grey.
  LayOutCon().HandleIDEShortCutKey().ShortCutKey_Ctrl_A();
  EXPECT_FALSE(IsSelected(hidden));
  ExpectGrey(a);
  ExpectGrey(b);
  ASSERT_EQ(FHost->SelectionReports.size(), 1u);
  EXPECT_EQ(FHost->SelectionReports[0].List, Media({a, b}));
}

TEST_F(Selection, AChildOfABoundPanelSelectsThePanel) {
  auto* panel = new TPanel(FContainer);
  panel->setGeometry(100, 100, 200, 150);
  panel->show();
  QLabel* label = AddCon(QRect(10, 10, 50, 20), panel, false);
  // deep's parent is a plain QWidget, so clicking it selects nothing, reports nothing and does not
  // reach the container; label, a direct child of the panel, selects the panel.
  auto* other = new QWidget(panel);  // not a panel kind: its children stay unhooked
  other->setGeometry(100, 10, 80, 80);
  other->show();
  QLabel* deep = AddCon(QRect(5, 5, 30, 30), other, false);
  Bind(panel);

  Click(deep);
  EXPECT_FALSE(IsSelected(panel));
  EXPECT_TRUE(FHost->SelectionReports.empty());
  EXPECT_EQ(FHost->SelectDesignPanelCount, 0);

  Click(label);
  EXPECT_TRUE(IsSelected(panel));
  ASSERT_EQ(FHost->SelectionReports.size(), 1u);
  EXPECT_EQ(FHost->SelectionReports[0].List, Media({panel}));

  // Once the panel is unbound its children select nothing either.
  Management().ClearActiveCon();
  Management().DeleteLaidOutCon(panel);
  Click(label);
  EXPECT_EQ(FHost->SelectionReports.size(), 1u);
}

TEST_F(Selection, RubberBandSelectsWhatItTouches) {
  QLabel* a = AddCon(QRect(100, 100, 50, 50));
  QLabel* b = AddCon(QRect(300, 100, 50, 50));
  QLabel* c = AddCon(QRect(100, 400, 50, 50));
  QLabel* hidden = AddCon(QRect(200, 120, 50, 50));
  hidden->hide();
  // A press on the empty container starts the band and calls the host's design-panel selection
  // once.
  Press(FContainer, QPoint(90, 90));
  EXPECT_EQ(FHost->SelectDesignPanelCount, 1);
  MoveTo(FContainer, QPoint(320, 130));
  EXPECT_TRUE(FSys->PublicComponent().DrawDashDotRect().IsDrawing());
  EXPECT_EQ(FSys->PublicComponent().DrawDashDotRect().DrawnRects().size(), 1);
  // The band spans (90, 90) to (320, 130): it overlaps a at 100 to 150 and b from x 300, misses c
  // at y 400, and skips the hidden control though it overlaps.
  Release(FContainer, QPoint(320, 130));
  EXPECT_FALSE(FSys->PublicComponent().DrawDashDotRect().IsDrawing());
  EXPECT_TRUE(IsSelected(a));
  EXPECT_TRUE(IsSelected(b));
  EXPECT_FALSE(IsSelected(c));
  EXPECT_FALSE(IsSelected(hidden));
  ASSERT_EQ(FHost->SelectionReports.size(), 1u);
  EXPECT_EQ(FHost->SelectionReports[0].List, Media({a, b}));

  // With Shift the band adds to the selection and leaves the host's panel alone.
  Press(FContainer, QPoint(90, 390), Qt::ShiftModifier);
  MoveTo(FContainer, QPoint(120, 420));
  Release(FContainer, QPoint(120, 420), Qt::ShiftModifier);
  EXPECT_EQ(FHost->SelectDesignPanelCount, 1);
  EXPECT_EQ(FHost->SelectionReports.back().List, Media({a, b, c}));
}

TEST_F(Selection, RubberBandWithoutWidthSelectsNothingButReports) {
  QLabel* a = AddCon(QRect(100, 100, 50, 50));
  Click(a);
  Press(FContainer, QPoint(90, 90));
  // Start and end share x 90, so the band has no width: no outline is drawn, the selection is
  // cleared, and a report with an empty list still follows.
  MoveTo(FContainer, QPoint(90, 300));
  EXPECT_TRUE(FSys->PublicComponent().DrawDashDotRect().DrawnRects().isEmpty());
  Release(FContainer, QPoint(90, 300));
  EXPECT_FALSE(IsSelected(a));
  ASSERT_EQ(FHost->SelectionReports.size(), 2u);
  EXPECT_TRUE(FHost->SelectionReports[1].List.empty());
  EXPECT_FALSE(FHost->SelectionReports[1].IsSame);
}

}  // namespace
}  // namespace tessel::test
