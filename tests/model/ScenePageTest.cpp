/*
 * Exercises the scene page manager through the fixture: the blank programme, generated page and
 * view names, deleting pages and views, saving and restoring views, and playing and safe-stopping
 * media. The fake show control counts sample locks and video pauses, so the tests can check that
 * each operation leaves them balanced. Several tests put the fixture on a design panel so media
 * get faces whose geometry and stacking views can read.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "ProgrammeFixture.h"

namespace {

// InitPage leaves one page "页1" with a single view "视图1". They are the current page and the shown
// view, the whiteboard points back to the page, background music exists, and no sample lock is
// left held.
TEST(ScenePages, BlankProgrammeHasPageOneWithViewOne) {
  TProgrammeFixture p;
  ASSERT_EQ(p.Pages->ScenePageList().Count(), 1);
  TScenePage& page = p.Page(0);
  EXPECT_EQ(page.PageName, "页1");
  ASSERT_EQ(page.PageView->FPageViewList.Count(), 1);
  EXPECT_EQ(page.PageView->FPageViewList.Item(0).PageViewName, "视图1");
  EXPECT_EQ(p.Pages->CurrentDesignedPage, &page);
  EXPECT_EQ(p.Pages->CurrentShowingView, &page.PageView->FPageViewList.Item(0));
  ASSERT_NE(page.MediaObject_WhiteBoard, nullptr);
  EXPECT_EQ(page.MediaObject_WhiteBoard->ScenePage, &page);
  ASSERT_NE(page.PageMedia->FPageMedia_Sound.MediaObject_BackgroundMusic(), nullptr);
  EXPECT_EQ(p.Show.SampleLocks, 0);
}

// A new page gets the lowest free "页N". Names are compared trimmed, so "  页1 " blocks 页1, and
// names without the pattern block nothing: with "page" and "页3", adding two pages gives 页1 and 页2.
// With 页1 and 页5 in use, four adds give 页2, 页3, 页4 and 页6.
TEST(ScenePages, GeneratedPageNamesSkipNamesInUse) {
  const struct {
    QStringList existing;  // names given to the pages before adding
    int adds;
    QStringList expectedAdded;
  } cases[] = {
      {{"页1"}, 1, {"页2"}},
      {{"页1", "页5"}, 4, {"页2", "页3", "页4", "页6"}},
      {{"  页1 ", "页2"}, 1, {"页3"}},
      {{"page", "页3"}, 2, {"页1", "页2"}},
  };
  for (const auto& c : cases) {
    TProgrammeFixture p;
    // InitPage already made one page, so one fewer is added before all pages are renamed to the
    // names given.
    for (int i = 1; i < c.existing.size(); ++i) p.Pages->AddPage(false);
    for (int i = 0; i < c.existing.size(); ++i) p.Page(i).PageName = c.existing[i];
    QStringList added;
    for (int i = 0; i < c.adds; ++i) {
      // The page added becomes current, with exactly one view named "视图1".
      p.Pages->AddPage(true);
      added << p.Current().PageName;
      ASSERT_EQ(p.Current().PageView->FPageViewList.Count(), 1);
      EXPECT_EQ(p.Current().PageView->CurrentView->PageViewName, "视图1");
    }
    EXPECT_EQ(added, c.expectedAdded) << c.existing.join(',').toStdString();
  }
}

// An exact duplicate name is refused with null. After the rename, " 视图2 " still blocks 视图2 once
// trimmed, so the generated names are 视图1 and then 视图3, and the last view added becomes current.
TEST(ScenePages, ViewNamesAreGeneratedAndExactDuplicatesRefused) {
  TProgrammeFixture p;
  TPageView& views = *p.Current().PageView;
  EXPECT_EQ(views.AddView("视图1"), nullptr);
  EXPECT_EQ(views.FPageViewList.Count(), 1);
  views.FPageViewList.Item(0).PageViewName = " 视图2 ";
  TPageViewItem* added = views.AddView();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->PageViewName, "视图1");
  EXPECT_EQ(views.AddView()->PageViewName, "视图3");
  EXPECT_EQ(views.CurrentView, &views.FPageViewList.Item(2));
}

TEST(ScenePages, DeletingPages) {
  const struct {
    int pages;
    int current;
    int deleted;
    QStringList remaining;
    QString currentAfter;
  } cases[] = {
      {1, 0, 0, {"页1"}, "页1"},                // the only page is replaced by a fresh one
      {3, 0, 0, {"页2", "页3"}, "页2"},         // deleting current page 0 makes page 1 current
      {3, 2, 2, {"页1", "页2"}, "页2"},         // deleting the current last page: the previous
      {3, 0, 1, {"页1", "页3"}, "页1"},         // another page: the current one stays
      {3, 1, 7, {"页1", "页2", "页3"}, "页2"},  // outside the list: nothing
      {3, 1, -1, {"页1", "页2", "页3"}, "页2"},
  };
  for (const auto& c : cases) {
    TProgrammeFixture p;
    // Each page added becomes current, so SetPage is what picks the current page each case asks
    // for.
    for (int i = 1; i < c.pages; ++i) p.Pages->AddPage(true);
    p.Pages->SetPage(c.current);
    // A delete must take at least one sample lock, release every lock it took, and undo every
    // video pause it made.
    p.Pages->DeletePage(c.deleted);
    EXPECT_EQ(p.PageNames(), c.remaining) << c.pages << " " << c.deleted;
    ASSERT_NE(p.Pages->CurrentDesignedPage, nullptr);
    EXPECT_EQ(p.Current().PageName, c.currentAfter);
    EXPECT_EQ(p.Show.SampleLocks, 0);
    EXPECT_EQ(p.Show.VideoPauses, 0);
    EXPECT_GE(p.Show.MaxSampleLocks, 1);
    // Whatever view is shown belongs to a page that still exists.
    if (TPageViewItem* shown = p.Pages->CurrentShowingView)
      EXPECT_GE(p.Pages->ScenePageList().IndexOf(shown->ScenePage), 0);
  }
}

// Deleting the page that holds the main music and the locked view clears both references, asks the
// show control to cancel the lock, and makes the music index -1. Deleting a view clears the shown,
// locked and current view. ClearPage drops the main music and leaves a single page "页1".
TEST(ScenePages, NoReferenceOutlivesItsPageOrView) {
  TProgrammeFixture p;
  p.Pages->AddPage(true);
  p.Pages->AddPage(true);
  TScenePage* second = &p.Page(1);
  p.Pages->SetMainBackgroundMusic(second);
  ASSERT_EQ(p.Pages->MainMusicPageIndex(), 1);
  p.Pages->SetPage(1);
  p.Pages->LockPlay();
  ASSERT_NE(p.Pages->LockedPlayingViewItem, nullptr);

  p.Pages->DeletePage(1);
  EXPECT_EQ(p.Pages->MainBackgroundMusic, nullptr);
  EXPECT_EQ(p.Pages->LockedPlayingViewItem, nullptr);
  EXPECT_TRUE(p.Show.Calls.contains("CancelLockView"));
  EXPECT_EQ(p.Pages->MainMusicPageIndex(), -1);

  // A deleted view is neither shown nor locked any more.
  TScenePage& page = p.Current();
  // true makes the new view the shown one, as asserted next, and nullptr gives it no source view
  // to copy.
  TPageViewItem* view = p.Pages->AddView(&page, true, nullptr);
  ASSERT_EQ(p.Pages->CurrentShowingView, view);
  p.Pages->LockPlay();
  p.Pages->DeleteView(view);
  EXPECT_EQ(p.Pages->CurrentShowingView, nullptr);
  EXPECT_EQ(p.Pages->LockedPlayingViewItem, nullptr);
  EXPECT_EQ(page.PageView->CurrentView, nullptr);

  p.Pages->SetMainBackgroundMusic(&page);
  p.Pages->ClearPage();
  EXPECT_EQ(p.Pages->MainBackgroundMusic, nullptr);
  EXPECT_EQ(p.PageNames(), QStringList({"页1"}));
  EXPECT_EQ(p.Pages->CurrentDesignedPage, &p.Page(0));
}

// With a current view, the copy holds its two items, the picture and the whiteboard, with the
// whiteboard first at ZIndex -1. With no current view, the new view is empty, and 视图3 is the next
// free name.
TEST(ScenePages, AddCurrentViewCopiesTheSelectedViewOnly) {
  TProgrammeFixture p(true);
  p.AddPic(10, 20, 100, 50);
  TScenePage& page = p.Current();
  page.PageView->CurrentView->SaveView();
  ASSERT_EQ(page.PageView->CurrentView->PageViewMediaList.Count(), 2);

  // The selected node is the current view: its copy.
  p.Pages->AddCurrentView();
  TPageViewItem* copy = page.PageView->CurrentView;
  ASSERT_EQ(copy->PageViewName, "视图2");
  ASSERT_EQ(copy->PageViewMediaList.Count(), 2);
  EXPECT_EQ(copy->PageViewMediaList.OrderMediaList.front()->ZIndex, -1);

  // A page node selected: an empty view.
  page.PageView->CurrentView = nullptr;
  p.Pages->AddCurrentView();
  EXPECT_EQ(page.PageView->CurrentView->PageViewName, "视图3");
  EXPECT_EQ(page.PageView->CurrentView->PageViewMediaList.Count(), 0);
}

// SaveView stores only visible media, with their geometry: the whiteboard first at ZIndex -1, then
// a and b from the bottom up. b is moved and lowered, then another view is shown and this one
// again. b is back at 50,60, a stacks below b, and b's UpdatePosition was called.
TEST(ScenePages, SavedViewHoldsVisibleMediaAndRestoresThem) {
  TProgrammeFixture p(true);
  TTestMedia_Pic& a = p.AddPic(10, 10, 100, 100);
  TTestMedia_Pic& b = p.AddPic(50, 60, 70, 80);
  TTestMedia_Pic& hidden = p.AddPic(0, 0, 5, 5);
  hidden.DesignedMedia->SetVisible(false);
  TScenePage& page = p.Current();
  TPageViewItem* view = page.PageView->CurrentView;
  view->SaveView();

  const TPageViewMediaList& items = view->PageViewMediaList;
  ASSERT_EQ(items.Count(), 3);  // a, b and the whiteboard; not the hidden one
  ASSERT_EQ(items.OrderMediaList.size(), 3u);
  EXPECT_EQ(items.OrderMediaList[0]->MediaObject, page.MediaObject_WhiteBoard.get());
  EXPECT_EQ(items.OrderMediaList[0]->ZIndex, -1);
  EXPECT_EQ(items.OrderMediaList[1]->MediaObject, &a);
  EXPECT_EQ(items.OrderMediaList[2]->MediaObject, &b);
  EXPECT_EQ(items.OrderMediaList[2]->Left, 50);
  EXPECT_EQ(items.OrderMediaList[2]->Height, 80);

  // Move and restack; showing the view again puts everything back.
  QWidget* conA = a.DesignedMedia->BindCon();
  QWidget* conB = b.DesignedMedia->BindCon();
  conB->move(300, 300);
  conB->lower();
  TPageViewItem* other = p.Pages->AddView(&page, false, nullptr);
  page.PageView->ShowView(other);
  page.PageView->ShowView(view);
  EXPECT_EQ(conB->pos(), QPoint(50, 60));
  EXPECT_LT(page.GetConZOrder(conA), page.GetConZOrder(conB));
  EXPECT_EQ(p.Pages->CurrentShowingView, view);
  EXPECT_GE(static_cast<TTestDesignedMedia*>(b.DesignedMedia.get())->UpdatePositionCalls, 1);
  EXPECT_EQ(p.Show.SampleLocks, 0);
}

// With no container, SaveView has nothing to read from and leaves the stored item, width 576, as
// it was.
TEST(ScenePages, WithoutADesignPanelSavingAViewKeepsItsArrangement) {
  TProgrammeFixture p;  // no container: nothing to read the arrangement from
  TPageViewItem* view = p.Current().PageView->CurrentView;
  TPageViewMediaItem& item = view->PageViewMediaList.Add();
  item.MediaObject = p.Current().MediaObject_WhiteBoard.get();
  item.Width = 576;
  view->SaveView();
  ASSERT_EQ(view->PageViewMediaList.Count(), 1);
  EXPECT_EQ(view->PageViewMediaList.Item(0).Width, 576);
}

// The copy is made from the saved current view, so both views hold three items. Deleting the media
// takes it out of both.
TEST(ScenePages, DeletingAMediaRemovesItFromEveryView) {
  TProgrammeFixture p(true);
  p.AddPic(1, 1, 10, 10);
  TTestMedia_Pic& gone = p.AddPic(2, 2, 10, 10);
  TScenePage& page = p.Current();
  page.PageView->CurrentView->SaveView();
  TPageViewItem* copy = p.Pages->AddView(&page, true, page.PageView->CurrentView);
  ASSERT_EQ(copy->PageViewMediaList.Count(), 3);
  page.DeletePageViewMedia(&gone);
  for (int v = 0; v < page.PageView->FPageViewList.Count(); ++v) {
    const TPageViewMediaList& items = page.PageView->FPageViewList.Item(v).PageViewMediaList;
    EXPECT_EQ(items.Count(), 2);
    for (const TPageViewMediaItem* i : items.OrderMediaList) EXPECT_NE(i->MediaObject, &gone);
  }
}

// With the first page's view locked and playing, designing page 1 keeps the first page's picture
// playing and leaves page 1's picture stopped. Once the lock is cancelled, going back to page 0
// pauses page 1's picture, and the first page's picture plays.
TEST(ScenePages, LockedViewKeepsPlayingWhileAnotherPageIsDesigned) {
  TProgrammeFixture p(true);
  TTestMedia_Pic& onFirst = p.AddPic(0, 0, 10, 10);
  p.Pages->AddPage(true);
  p.AttachContainers();
  TTestMedia_Pic& onSecond = p.AddPic(0, 0, 10, 10);
  p.Pages->SetPage(0);
  p.Show.State = TPlayState::Playing;
  p.Pages->Play();
  p.Pages->LockPlay();
  ASSERT_EQ(onFirst.DesignedMedia->PlayState, TPlayState::Playing);
  // Stopped here so that its state before the page switch is known.
  onSecond.DesignedMedia->Stop();

  p.Pages->SetPage(1);
  EXPECT_EQ(onFirst.DesignedMedia->PlayState, TPlayState::Playing);
  EXPECT_EQ(onSecond.DesignedMedia->PlayState, TPlayState::Stopped);

  // Without the lock, leaving a page pauses it and the new page plays.
  p.Pages->CancelLockPlay();
  p.Pages->SetPage(0);
  EXPECT_EQ(onSecond.DesignedMedia->PlayState, TPlayState::Paused);
  EXPECT_EQ(onFirst.DesignedMedia->PlayState, TPlayState::Playing);
}

// With no media to stop, the callback runs once before SafeStopAllMedia returns. A face that
// reports not stopped delays the callback. After Stopped is set, the callback arrives while events
// are processed, and the loop waits up to 20 seconds for it.
TEST(ScenePages, SafeStopCompletesAtOnceWithNothingToStopAndLaterOtherwise) {
  TProgrammeFixture p;
  int completions = 0;
  p.Pages->OnAllMediasStopped = [&] { ++completions; };
  p.Pages->SafeStopAllMedia(false);
  EXPECT_EQ(completions, 1);

  TProgrammeFixture withMedia(true);
  TTestMedia_Pic& busy = withMedia.AddPic(0, 0, 10, 10);
  auto& face = static_cast<TTestDesignedMedia&>(*busy.DesignedMedia);
  face.Stopped = false;
  int done = 0;
  withMedia.Pages->OnAllMediasStopped = [&] { ++done; };
  withMedia.Pages->SafeStopAllMedia(false);
  EXPECT_TRUE(face.IsSafeStopping);
  EXPECT_EQ(done, 0);
  face.Stopped = true;
  QDeadlineTimer deadline(20000);
  while (done == 0 && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(done, 1);
}

}  // namespace
