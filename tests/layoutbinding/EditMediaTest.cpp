/*
 * Exercises the editing objects on the running layout library. Each test starts from
 * EditMediaFixture's blank page, with label-backed media added through AddMedia. The groups cover
 * the z-order commands and their selection handles, and a deletion that stays pending until every
 * media it took reports stopped; tests poll IsRepeatExecute for it. They also cover key handling,
 * the nested hook switch-off, hiding, selection refreshes and the panel lock. Checks read the
 * model's list, the library's selection and the labels' QPointers.
 */
#include <QGuiApplication>

#include "EditMediaFixture.h"
#include "entity/programme/pagemedia/uPageMedia_Cursor.h"

namespace {

// ---- z-order ----------------------------------------------------------------

struct TZOrderCase {
  const char* Name;
  bool ToFront;
  // Expected order, bottom first, of X, A, Y, B (0..3) after the command
  // on the selection A and B.
  std::vector<int> Expected;
};

class SetMediaZOrder : public EditMediaFixture,
                       public ::testing::WithParamInterface<TZOrderCase> {};

TEST_P(SetMediaZOrder, MovesTheSelectionAsAGroup) {
  TTestDesignedMedia* x = AddMedia(QRect(0, 0, 50, 50));
  TTestDesignedMedia* a = AddMedia(QRect(60, 0, 50, 50));
  TTestDesignedMedia* y = AddMedia(QRect(120, 0, 50, 50));
  TTestDesignedMedia* b = AddMedia(QRect(180, 0, 50, 50));
  const std::vector<TTestDesignedMedia*> all{x, a, y, b};
  // Media added in turn stack bottom first in that order: X, A, Y, B.
  ASSERT_EQ(StackingOrder(all), all);
  Select({b, a});
  if (GetParam().ToFront)
    Entity.MediaModule()->MediasBringToFront();
  else
    Entity.MediaModule()->MediasSendToBack();
  std::vector<TTestDesignedMedia*> expected;
  // Maps the case's indices to media: SendToBack's 3, 1, 0, 2 is B, A, X, Y, and BringToFront's 0,
  // 2, 1, 3 is X, Y, A, B.
  for (int i : GetParam().Expected) expected.push_back(all[i]);
  EXPECT_EQ(StackingOrder(all), expected);

  // The selection handles stay above every control.
  int lastMedia = -1, firstOther = INT_MAX, index = 0;
  for (QObject* child : Panel->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w) continue;
    if (std::any_of(all.begin(), all.end(), [w](auto* m) { return m->BindCon() == w; }))
      lastMedia = index;
    else if (w->isVisible())
      firstOther = std::min(firstOther, index);
    ++index;
  }
  EXPECT_LT(lastMedia, firstOther);
}

// A control moved or resized by the program (a property row, a refresh
// from the model) keeps its selection handles around it.
TEST_F(EditMediaFixture, HandlesFollowAControlTheProgramMoves) {
  TTestDesignedMedia* media = AddMedia(QRect(20, 20, 80, 60));
  Select({media});
  // The union of the visible widgets on the panel other than the control, taken to be its
  // selection handles.
  auto handles = [&] {
    QRect around;
    for (QObject* child : Panel->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w && w != media->BindCon() && w->isVisible()) around |= w->geometry();
    }
    return around;
  };
  ASSERT_TRUE(handles().contains(QRect(20, 20, 80, 60)));
  const QRect moved(200, 150, 120, 90);
  // Moved and resized by code, not by dragging.
  media->PlaceControl(moved);
  const QRect around = handles();
  EXPECT_TRUE(around.contains(moved)) << around.x() << "," << around.y();
  // The handles' centre must lie within 4 pixels of the control's.
  EXPECT_LT((around.center() - moved.center()).manhattanLength(), 4);
  // A handle still at the old place near x 20 would stretch the union far past this width.
  EXPECT_LT(around.width(), moved.width() + 20) << "no handle left where the control was";
}

INSTANTIATE_TEST_SUITE_P(Commands, SetMediaZOrder,
                         ::testing::Values(
                             // B lowest, A just above it.
                             TZOrderCase{"SendToBack", false, {3, 1, 0, 2}},
                             // A just below B, both above the rest.
                             TZOrderCase{"BringToFront", true, {0, 2, 1, 3}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- deletion ------------------------------------------------------------------

class DeleteConsControl : public EditMediaFixture {
 protected:
  TDeleteConsControl& Deleting() { return *Edit->DeleteConsControl; }
  bool WaitUntilDone() {
    // qWaitFor keeps processing events, so the deletion can proceed, and it gives up after 10
    // seconds.
    return QTest::qWaitFor([this] { return !Deleting().IsRepeatExecute(); }, 10000);
  }
};

// The deletion takes the media selected when it starts; what happens to the
// selection while the media stop changes nothing.
TEST_F(DeleteConsControl, DeletesTheSelectionTakenWhenTheCommandStarts) {
  TTestDesignedMedia* a = AddMedia(QRect(0, 0, 50, 50));
  TTestDesignedMedia* b = AddMedia(QRect(60, 0, 50, 50));
  TTestDesignedMedia* c = AddMedia(QRect(120, 0, 50, 50));
  QPointer<QLabel> labelA = a->Label, labelB = b->Label, labelC = c->Label;
  // A and B are held running so the deletion stays pending.
  a->Stopped = false;
  b->Stopped = false;
  Select({a, b});
  Panel->setFocus();
  // Starts deleting the current selection, A and B.
  Edit->DeleteConsControl->ShortCutKey_Delete();
  // Still pending, with a wait cursor set, the library's selection empty and no media current.
  ASSERT_TRUE(Deleting().IsRepeatExecute());
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(Dll->GetActiveDesignedMediaList().empty());
  EXPECT_EQ(Designed()->GetCurrentMediaObject(), nullptr);

  // Meanwhile: a media being deleted is reported selected, the user selects
  // another one, and presses Delete again.
  Dll->AddActiveCon(a->BindCon());
  Designed()->SelectMediaOnDesignPanel({a}, false);
  EXPECT_EQ(Designed()->GetCurrentMediaObject(), nullptr);
  Select({c});
  // A second request while busy, this one for C, must not add C to the deletion.
  Entity.MediaModule()->DeleteCons({c});
  EXPECT_TRUE(Deleting().IsBeingDeleted(a));
  EXPECT_FALSE(Deleting().IsBeingDeleted(c));

  // Releasing both lets the deletion finish on its next check.
  a->Stopped = true;
  b->Stopped = true;
  ASSERT_TRUE(WaitUntilDone());
  // Both labels were deleted with their media, while C's survives.
  EXPECT_TRUE(labelA.isNull());
  EXPECT_TRUE(labelB.isNull());
  ASSERT_FALSE(labelC.isNull());
  ASSERT_EQ(List()->Count(), 1);
  EXPECT_EQ(List()->Item(0).MediaObject->DesignedMedia.get(), c);
  // The selection made during the wait, C alone, is kept.
  EXPECT_EQ(Dll->GetActiveDesignedMediaList(), tessel::TDesignedMediaList{c});
  // With nothing current left, the white board becomes current, and the wait cursor is gone.
  EXPECT_EQ(Designed()->GetCurrentMediaObject(), Designed()->GetMediaObject_WhiteBoard());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(DeleteConsControl, DeleteTwiceQuicklyDeletesOnce) {
  TTestDesignedMedia* a = AddMedia(QRect(0, 0, 50, 50));
  AddMedia(QRect(60, 0, 50, 50));
  Select({a});
  const tessel::TDesignedMediaList selection = Dll->GetActiveDesignedMediaList();
  // The second call comes while the first is pending on the same list; only one media of the two
  // is removed.
  Entity.MediaModule()->DeleteCons(selection);
  Entity.MediaModule()->DeleteCons(selection);
  ASSERT_TRUE(WaitUntilDone());
  EXPECT_EQ(List()->Count(), 1);
  // A late second request for the same, now freed, media finds nothing.
  QCoreApplication::processEvents();
  EXPECT_EQ(List()->Count(), 1);
}

TEST_F(DeleteConsControl, NothingHappensWhileTheMainWindowIsNotActive) {
  TTestDesignedMedia* a = AddMedia(QRect(0, 0, 50, 50));
  QWidget other;
  other.show();
  // Another window becomes active, so the main window is not.
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Entity.MediaModule()->DeleteCons({a});
  // The request is dropped, not left pending.
  EXPECT_FALSE(Deleting().IsRepeatExecute());
  EXPECT_EQ(List()->Count(), 1);
}

// A new programme replaces the page while the media stop: the deletion
// ends without touching what is gone.
TEST_F(DeleteConsControl, ThePageGoingAwayMeanwhileIsSurvived) {
  TTestDesignedMedia* a = AddMedia(QRect(0, 0, 50, 50));
  // Held running so the deletion is still pending when the page is replaced.
  a->Stopped = false;
  Entity.MediaModule()->DeleteCons({a});
  ASSERT_TRUE(Deleting().IsRepeatExecute());
  // Clears the library's selection and laid-out controls, then starts a new page, as a new
  // programme would.
  Dll->ClearActiveCon();
  Dll->ClearLaidOutCon();
  Entity.ScenePageManager()->InitPage();
  TTestDesignedMedia* fresh = AddMedia(QRect(0, 0, 50, 50));
  ASSERT_TRUE(WaitUntilDone());
  ASSERT_EQ(List()->Count(), 1);
  // Only the fresh media remains; the deletion left the new page alone.
  EXPECT_EQ(List()->Item(0).MediaObject->DesignedMedia.get(), fresh);
}

// ---- keys and hooks --------------------------------------------------------------

// Keys typed outside the design panel are the other control's: they never
// move, select or delete media.
TEST_F(EditMediaFixture, KeysActOnlyWithTheFocusInTheDesignPanel) {
  TTestDesignedMedia* a = AddMedia(QRect(50, 50, 40, 40));
  AddMedia(QRect(150, 50, 40, 40));
  Select({a});
  Outside->setFocus();
  // With focus outside the panel, Shift+Right, Delete and Ctrl+A are pressed; each acts on media
  // when the panel has the focus.
  QTest::keyClick(Outside, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(Outside, Qt::Key_Delete);
  QTest::keyClick(Outside, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(a->BindCon()->pos(), QPoint(50, 50));
  EXPECT_FALSE(Edit->DeleteConsControl->IsRepeatExecute());
  EXPECT_EQ(Dll->GetActiveDesignedMediaList().size(), 1u);
  EXPECT_EQ(List()->Count(), 2);

  Panel->setFocus();
  QTest::keyClick(Panel, Qt::Key_Right, Qt::ShiftModifier);
  // Shift+Right moves the selected control one pixel right.
  EXPECT_EQ(a->BindCon()->pos(), QPoint(51, 50));
  QTest::keyClick(Panel, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Dll->GetActiveDesignedMediaList().size(), 2u);
}

// A menu's switch-off around a project load's: the hooks come back only
// with the last switch-on, and an extra switch-on cannot leave them off.
TEST_F(EditMediaFixture, SwitchingTheHooksOffNests) {
  TTestDesignedMedia* a = AddMedia(QRect(50, 50, 40, 40));
  Select({a});
  Panel->setFocus();
  int expectedX = 50;
  // Each check presses Shift+Right on the panel, clicks the outside edit and refocuses the panel.
  // With the hooks on, the control moves one pixel and the host sees one click; with them off,
  // neither happens.
  auto check = [&](bool on, const char* step) {
    const int clicksBefore = HostClicks;
    QTest::keyClick(Panel, Qt::Key_Right, Qt::ShiftModifier);
    QTest::mouseClick(Outside, Qt::LeftButton);
    Panel->setFocus();
    if (on) ++expectedX;
    EXPECT_EQ(a->BindCon()->x(), expectedX) << step;
    EXPECT_EQ(HostClicks - clicksBefore, on ? 1 : 0) << step;
    EXPECT_EQ(Edit->IDEMessage->IsHandleMessageEnabled(), on) << step;
  };
  check(true, "at start");
  // Switch-offs count up and switch-ons count down, so two offs need two ons.
  Edit->DisableHandleMessage();
  Edit->DisableHandleMessage();
  check(false, "off twice");
  Edit->EnableHandleMessage();
  check(false, "one on of two");
  Edit->EnableHandleMessage();
  check(true, "both on");
  // With the count already at zero the extra on is not kept, so the next off switches the hooks
  // off again.
  Edit->EnableHandleMessage();
  Edit->DisableHandleMessage();
  check(false, "an extra on does not count");
  Edit->EnableHandleMessage();
  check(true, "on again");
}

TEST_F(EditMediaFixture, F2SwitchesThePageCursorExceptWhileAProjectLoads) {
  TPageMedia_Cursor* cursor = Entity.ScenePageManager()->GetCurrentPageMediaCursor();
  ASSERT_NE(cursor, nullptr);
  // F2 is sent with the focus outside the panel; the toggle does not need the panel's focus.
  const bool before = cursor->IsCursorModel();
  Outside->setFocus();
  QTest::keyClick(Outside, Qt::Key_F2);
  EXPECT_NE(cursor->IsCursorModel(), before);
  // While LoadingProject is set the key is ignored, and the mode stays flipped.
  LoadingProject = true;
  QTest::keyClick(Outside, Qt::Key_F2);
  EXPECT_NE(cursor->IsCursorModel(), before);
  LoadingProject = false;
  QTest::keyClick(Outside, Qt::Key_F2);
  EXPECT_EQ(cursor->IsCursorModel(), before);
}

// ---- selection, hiding, locking ----------------------------------------------------

TEST_F(EditMediaFixture, HideSelectedHidesExactlyTheSelection) {
  TTestDesignedMedia* a = AddMedia(QRect(0, 0, 50, 50));
  TTestDesignedMedia* b = AddMedia(QRect(60, 0, 50, 50));
  TTestDesignedMedia* c = AddMedia(QRect(120, 0, 50, 50));
  Select({a, c});
  // Hides A and C only, clears the selection and makes the white board current.
  Edit->ShowConsControl->HideSelectedMedia();
  EXPECT_FALSE(a->Visible());
  EXPECT_TRUE(b->Visible());
  EXPECT_FALSE(c->Visible());
  EXPECT_TRUE(Dll->GetActiveDesignedMediaList().empty());
  EXPECT_EQ(Designed()->GetCurrentMediaObject(), Designed()->GetMediaObject_WhiteBoard());
  Edit->ShowConsControl->ShowAll();
  EXPECT_TRUE(a->Visible() && b->Visible() && c->Visible());
  Edit->ShowConsControl->HideAll();
  EXPECT_FALSE(a->Visible() || b->Visible() || c->Visible());
}

TEST_F(EditMediaFixture, ReselectingTheShownMediaKeepsThePanels) {
  TTestDesignedMedia* a = AddMedia(QRect(0, 0, 50, 50));
  TTestDesignedMedia* b = AddMedia(QRect(60, 0, 50, 50));
  // The first selection reads the property bag once and selects the action panel once.
  Designed()->SelectMediaOnDesignPanel({a}, false);
  EXPECT_EQ(Designed()->GetCurrentMediaObject(), a->MediaObject);
  EXPECT_EQ(PropertyReads, 1);
  EXPECT_EQ(ActPanelSelects, 1);
  // Selecting the same single media again, here with the flag true, refreshes neither panel.
  Designed()->SelectMediaOnDesignPanel({a}, true);
  EXPECT_EQ(PropertyReads, 1);
  EXPECT_EQ(ActPanelSelects, 1);
  // Two media re-read the properties but do not select the action panel.
  Designed()->SelectMediaOnDesignPanel({a, b}, false);
  EXPECT_EQ(PropertyReads, 2);
  EXPECT_EQ(ActPanelSelects, 1);
  Designed()->SelectMediaOnDesignPanel({}, false);
  EXPECT_EQ(PropertyReads, 2);
}

TEST_F(EditMediaFixture, ClickingTheEmptyPanelMakesTheWhiteBoardCurrent) {
  TTestDesignedMedia* a = AddMedia(QRect(100, 100, 50, 50));
  Designed()->SelectMediaOnDesignPanel({a}, false);
  Outside->setFocus();
  // (10, 10) lies outside the media at (100, 100), so the click lands on the bare panel; it must
  // also take the focus from the outside edit.
  QTest::mouseClick(Panel, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_NE(Designed()->GetMediaObject_WhiteBoard(), nullptr);
  EXPECT_EQ(Designed()->GetCurrentMediaObject(), Designed()->GetMediaObject_WhiteBoard());
  EXPECT_TRUE(Panel->hasFocus());
}

TEST_F(EditMediaFixture, TheLockBoxMirrorsTheLibrarysLock) {
  TTestDesignedMedia* a = AddMedia(QRect(50, 50, 40, 40));
  QCheckBox box(QStringLiteral("锁定面板"), &Window);
  Edit->LockDesignPanel->SetLockCheckBox(&box);
  Select({a});
  Panel->setFocus();
  // Locking from code ticks the box and stops arrow keys from moving the control.
  Edit->LockDesignPanel->Lock();
  EXPECT_TRUE(box.isChecked());
  QTest::keyClick(Panel, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(a->BindCon()->pos(), QPoint(50, 50));
  // Unticking the box unlocks the library, and arrows move the control again.
  box.click();
  EXPECT_FALSE(Edit->LockDesignPanel->IsLocked());
  Panel->setFocus();
  QTest::keyClick(Panel, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(a->BindCon()->pos(), QPoint(51, 50));
}

}  // namespace
