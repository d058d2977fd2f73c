/*
 * Tests how controls bind to layout records through the fixture's helpers: one binding per
 * control, z-order snapshots, unbinding, clearing and destroyed controls, records moved to new
 * controls, the host's media list, alignment, the message hook, and a controller made without
 * management. Results are read from the controls' geometry, the selection and the reports the
 * fixture's host collects.
 */
#include "TesselFixture.h"

namespace tessel::test {
namespace {

class Binding : public TesselFixture {};

TEST_F(Binding, AControlIsBoundOnce) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80), nullptr, false);
  TLaidOutCon* first = Bind(a);
  ASSERT_NE(first, nullptr);
  // A second Bind of the same control yields null and leaves one record; AddDragCon with nulls
  // also yields null.
  EXPECT_EQ(Bind(a), nullptr);
  EXPECT_EQ(Management().LaidOutConList().Count(), 1);
  EXPECT_EQ(Management().AddDragCon(nullptr, nullptr), nullptr);
}

TEST_F(Binding, ZOrderSnapshotListsTheContainersControlsOnly) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  Management().AddActiveCon(a);  // its handles are children of the container too
  TLaidOutContainer& container = Management().LaidOutContainer();
  container.UpdateZOrderConsList();
  EXPECT_EQ(container.GetConZOrder(a), 0);
  EXPECT_EQ(container.GetConZOrder(b), 1);
  // Orders count only bound controls, so a drag handle sharing the container answers -1.
  EXPECT_EQ(container.GetConZOrder(ActiveConOf(a)->DragPoint(TDragPointKind::TopLeft)), -1);

  QLabel* later = AddCon(QRect(500, 50, 10, 10));
  a->raise();
  EXPECT_EQ(container.GetConZOrder(later), -1) << "answers from the last snapshot";
  EXPECT_EQ(container.GetConZOrder(a), 0);
  // After the refresh the order runs bottom to top: raising a moves it from 0 to 2.
  container.UpdateZOrderConsList();
  EXPECT_EQ(container.GetConZOrder(b), 0);
  EXPECT_EQ(container.GetConZOrder(later), 1);
  EXPECT_EQ(container.GetConZOrder(a), 2);
}

TEST_F(Binding, RefreshConMovesOnlyASelectedControl) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  Management().AddActiveCon(a);
  // The last two arguments are the right and bottom edges: width 60 - 10 = 50, height 100 - 20 =
  // 80, and the bottom-right handle sits at (60, 100).
  LayOutCon().RefreshConControl().Execute(a, 10, 20, 60, 100);
  EXPECT_EQ(a->geometry(), QRect(10, 20, 50, 80));
  EXPECT_EQ(ActiveConOf(a)->DragPoint(TDragPointKind::BottomRight)->pos(), QPoint(60, 100));
  LayOutCon().RefreshConControl().Execute(b, 10, 20, 60, 100);
  EXPECT_EQ(b->geometry(), QRect(300, 50, 100, 80));
  EXPECT_TRUE(FHost->PositionReports.empty());
}

TEST_F(Binding, UnbindingForgetsTheControl) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  Management().AddActiveCon(a);
  Management().DeleteLaidOutCon(a);
  EXPECT_EQ(Selection().Count(), 0);
  EXPECT_EQ(Management().LaidOutConList().Count(), 1);
  Click(a);
  EXPECT_TRUE(FHost->SelectionReports.empty()) << "an unbound control selects nothing";

  // Clearing with a selection still standing must not leave it pointing at
  // freed records.
  Management().AddActiveCon(b);
  Management().ClearLaidOutCon();
  EXPECT_EQ(Selection().Count(), 0);
  EXPECT_EQ(Management().LaidOutConList().Count(), 0);
  Click(b);
  LayOutCon().HandleIDEShortCutKey().ShortCutKey_Ctrl_A();
  ASSERT_EQ(FHost->SelectionReports.size(), 1u);
  EXPECT_TRUE(FHost->SelectionReports[0].List.empty());
  EXPECT_NE(Bind(b), nullptr) << "a control can be bound again";
}

TEST_F(Binding, ADestroyedControlUnbindsItself) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  TLaidOutCon* recordA = Management().BindingOf(a)->LaidOutCon;
  Click(a);
  Click(b, Qt::ShiftModifier);
  // Deleting the control removes it from both the selection and the record list without an
  // explicit unbind.
  delete a;
  EXPECT_EQ(Selection().Count(), 1);
  EXPECT_EQ(Management().LaidOutConList().Count(), 1);
  EXPECT_TRUE(ActiveConOf(b)->Activated()) << "the one left shows live handles";
  // A stale handle from the host is ignored.
  Management().SetEnabledZoom(recordA, false);
  Management().BindLaidOutCon(recordA, b, b);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  LayOutCon().HandleIDEShortCutKey().ShortCutKey_Ctrl_A();
  EXPECT_EQ(FHost->SelectionReports.back().List, Media({b}));
}

TEST_F(Binding, ARecordMovedToANewControlSurvivesTheOldOne) {
  QLabel* oldCon = AddCon(QRect(100, 50, 100, 80));
  TLaidOutCon* record = Management().BindingOf(oldCon)->LaidOutCon;
  QLabel* newCon = AddCon(QRect(100, 50, 100, 80), nullptr, false);
  Management().BindLaidOutCon(record, newCon, newCon);
  delete oldCon;
  EXPECT_EQ(Management().LaidOutConList().Count(), 1);
  Click(newCon);
  ASSERT_EQ(FHost->SelectionReports.size(), 1u);
  EXPECT_EQ(FHost->SelectionReports[0].List, Media({newCon}));
  Management().BindLaidOutCon(nullptr, newCon, newCon);   // ignored
  Management().BindLaidOutCon(record, nullptr, nullptr);  // ignored
  EXPECT_EQ(Management().BindingOf(newCon)->LaidOutCon, record);
}

TEST_F(Binding, TheHostsListKeepsItsContentsUntilAskedAgain) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Management().AddActiveCon(a);
  // The list is held by reference: it keeps a after the selection is cleared and empties only on
  // the next rebuild.
  const TDesignedMediaList& list = Selection().RebuildDesignedMediaList();
  Management().ClearActiveCon();
  EXPECT_EQ(list, Media({a}));
  Selection().RebuildDesignedMediaList();
  EXPECT_TRUE(list.empty());
}

TEST_F(Binding, AlignmentMovesTheSelectionAndReportsOnce) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 70, 50, 40));
  Management().AddActiveCon(a);
  Management().AddActiveCon(b);
  FHost->FullScreenMedia.insert(b);
  // Mode 1 makes only b full screen, at (0, 0, 800, 600), because the host's FullScreenMedia lists
  // b.
  LayOutCon().RangeCon().Execute(1);
  EXPECT_EQ(a->geometry(), QRect(100, 50, 100, 80)) << "the host refused full screen for a";
  EXPECT_EQ(b->geometry(), QRect(0, 0, 800, 600));
  // Mode 0 centres a: (800 - 100) / 2 = 350 and (600 - 80) / 2 = 260, with its top-left handle 8
  // pixels up and left of the corner.
  LayOutCon().RangeCon().Execute(0);
  EXPECT_EQ(a->geometry(), QRect(350, 260, 100, 80));
  EXPECT_EQ(ActiveConOf(a)->DragPoint(TDragPointKind::TopLeft)->pos(), QPoint(342, 252));
  // Mode 7 puts a on the bottom edge, 600 - 80 = 520, keeping x; one position report per call
  // makes three.
  LayOutCon().RangeCon().Execute(7);
  EXPECT_EQ(a->pos(), QPoint(350, 520));
  EXPECT_EQ(FHost->PositionReports.size(), 3u);
}

TEST_F(Binding, TheHookGivesBackTheHandlerItFound) {
  bool earlierCalled = false;
  // The system is rebuilt after an earlier handler is set so that it finds one; destroying it
  // after the host's swap must put back that earlier handler, which the probe event then reaches.
  FSys.reset();
  FAppEvents.SetOnMessage([&](QObject*, QEvent*) {
    earlierCalled = true;
    return false;
  });
  FSys = std::make_unique<TSystem>(FWindow.get(), FContainer, &FAppEvents, FHost, FHost);
  // The host puts a handler of its own in the slot meanwhile.
  FAppEvents.SetOnMessage([](QObject*, QEvent*) { return false; });
  FSys.reset();
  QEvent probe(QEvent::User);
  FAppEvents.Handle(nullptr, &probe);
  EXPECT_TRUE(earlierCalled);
  FAppEvents.SetOnMessage(nullptr);
  FSys = std::make_unique<TSystem>(FWindow.get(), FContainer, &FAppEvents, FHost, FHost);
}

TEST_F(Binding, AControllerBuiltWithoutManagementReportsIt) {
  // A null management is reported as one error with this text, and the same list shows in the
  // system's exception record.
  TDragCon dragCon(*FSys, nullptr);
  ASSERT_EQ(FErrors.size(), 1);
  EXPECT_EQ(FErrors[0], "TDragCon.Create erro,LaidOutConManagement=NULL");
  EXPECT_EQ(FSys->PublicComponent().Exception().slException(), FErrors);
}

}  // namespace
}  // namespace tessel::test
