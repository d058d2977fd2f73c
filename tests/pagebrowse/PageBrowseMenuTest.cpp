/*
 * Tests the page browse tree's popup menu, its state pictures and its notes, using the PageBrowse
 * fixture, which attaches the browse management to its own tree widget over a programme. The
 * enabling table sets the play state, the locked view and the main background music, selects a
 * node with signals blocked, opens the menu through OnPopupMenuPageBrowsePopup and reads each
 * item's enabled state. Other tests trigger menu actions and check the programme, rename nodes in
 * place, follow state pictures through play, lock, unlock and stop, and read the notes of selected
 * nodes. Selections whose effects are checked go through Select, so the queued calls run first.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "PageBrowseFixture.h"
#include "views/browse/uPageBrowsePopupMenu.h"

using namespace browsetest;

namespace {

enum TSelected { selNone, selPage, selView };

TEST_F(PageBrowse, PopupMenuEnabling) {
  // From the rows: adding a copy of the current view needs a selected view. Lock needs playing or
  // paused with nothing locked, and cancelling the lock needs playing or paused with a lock set.
  // When stopped, both are off even with a lock set (last row). The music items depend only on
  // whether main music is set.
  const struct {
    TSelected selected;
    TPlayState playState;
    bool locked;
    bool mainMusic;
    // 新建当前视图, 视图锁定, 取消视图锁定, 设置主背景音乐, 取消主背景音乐
    bool addCurrent, lock, cancelLock, setMusic, cancelMusic;
  } cases[] = {
      {selView, TPlayState::Stopped, false, false, true, false, false, true, false},
      {selPage, TPlayState::Stopped, false, false, false, false, false, true, false},
      {selNone, TPlayState::Stopped, false, false, false, false, false, true, false},
      {selView, TPlayState::Playing, false, false, true, true, false, true, false},
      {selView, TPlayState::Playing, true, false, true, false, true, true, false},
      {selView, TPlayState::Paused, true, true, true, false, true, false, true},
      {selPage, TPlayState::Paused, false, true, false, true, false, false, true},
      {selView, TPlayState::Stopped, true, true, true, false, false, false, true},
  };
  for (const auto& c : cases) {
    P.Show.State = c.playState;
    P.Pages->LockedPlayingViewItem = c.locked ? &View(0, 0) : nullptr;
    if (c.mainMusic)
      P.Pages->SetMainBackgroundMusic(&P.Page(0));
    else
      P.Pages->CancelMainBackgroundMusic();
    {
      QSignalBlocker quiet(&Tree);  // selecting here is not what is tested
      if (c.selected == selNone) Tree.setCurrentItem(nullptr);
      if (c.selected == selPage) Tree.setCurrentItem(NodeOf(P.Page(0)));
      if (c.selected == selView) Tree.setCurrentItem(NodeOf(View(0, 0)));
    }
    Browse->OnPopupMenuPageBrowsePopup();
    TPageBrowsePopupMenu& m = *Browse->PopupMenu();
    // The pointer difference gives the row number for failure messages.
    const std::string label = "case " + std::to_string(&c - cases);
    EXPECT_EQ(m.mniAddCurrentView->isEnabled(), c.addCurrent) << label;
    EXPECT_EQ(m.mniLockPlay->isEnabled(), c.lock) << label;
    EXPECT_EQ(m.mniCancelLockPlay->isEnabled(), c.cancelLock) << label;
    EXPECT_EQ(m.mniSetMainBackgroundMusic->isEnabled(), c.setMusic) << label;
    EXPECT_EQ(m.mniCancelMainBackgroundMusic->isEnabled(), c.cancelMusic) << label;
  }
  // Clears the lock pointer into page 0's view left by the last row.
  P.Pages->LockedPlayingViewItem = nullptr;
}

TEST_F(PageBrowse, MenuCaptionsAsShown) {
  QStringList captions;
  // Separators are skipped, so only the eleven captions are compared, in menu order.
  for (QAction* a : Browse->PopupMenu()->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"展开视图", "折叠视图", "新建页", "新建空白视图", "新建当前视图",
                                   "删除", "重命名", "视图锁定", "取消视图锁定", "设置主背景音乐",
                                   "取消主背景音乐"}));
}

TEST_F(PageBrowse, MenuCommandsReachTheProgramme) {
  Browse->PopupMenu()->mniAddPage->trigger();
  // Containers are attached again after the new page, as after every page added in these tests.
  P.AttachContainers();
  EXPECT_EQ(P.PageNames(), (QStringList{"页1", "页2"}));
  Browse->PopupMenu()->mniAddView->trigger();
  // The new page 页2 is the current one, so the blank view and the background music go to it.
  EXPECT_EQ(P.Page(1).PageView->FPageViewList.Count(), 2);
  Browse->PopupMenu()->mniCollapseView->trigger();
  EXPECT_FALSE(NodeOf(P.Page(0))->isExpanded());
  EXPECT_FALSE(NodeOf(P.Page(1))->isExpanded());
  Browse->PopupMenu()->mniExpandView->trigger();
  EXPECT_TRUE(NodeOf(P.Page(0))->isExpanded());
  Browse->PopupMenu()->mniSetMainBackgroundMusic->trigger();
  EXPECT_EQ(P.Pages->MainBackgroundMusic, &P.Page(1).PageMedia->FPageMedia_Sound);
  Browse->PopupMenu()->mniCancelMainBackgroundMusic->trigger();
  EXPECT_EQ(P.Pages->MainBackgroundMusic, nullptr);

  int locks = 0, unlocks = 0;
  Browse->OnLockPlayView = [&] { ++locks; };
  Browse->OnCancelLockPlayView = [&] { ++unlocks; };
  // Each action calls its handler once.
  Browse->PopupMenu()->mniLockPlay->trigger();
  Browse->PopupMenu()->mniCancelLockPlay->trigger();
  EXPECT_EQ(locks, 1);
  EXPECT_EQ(unlocks, 1);
}

TEST_F(PageBrowse, RenamingInPlaceRenamesAndResorts) {
  P.Pages->AddPage(true);
  P.AttachContainers();
  Tree.show();
  // Adding with true selects the new page's view.
  ASSERT_EQ(Tree.currentItem(), NodeOf(View(1, 0)));
  Browse->PopupMenu()->mniRename->trigger();
  auto* editor = Tree.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("开场");
  QTest::keyClick(editor, Qt::Key_Return);
  // The item view commits an edit ended by Return as a queued call.
  QCoreApplication::processEvents();
  EXPECT_EQ(View(1, 0).PageViewName, "开场");

  // Pages the same way, with the new order; empty and duplicate names pass.
  const struct {
    int page;
    QString name;
    QStringList top;
  } cases[] = {
      {0, "页9", {"页2", "页9"}},
      {1, "页9", {"页9", "页9"}},
      {0, "", {"", "页9"}},
  };
  for (const auto& c : cases) {
    // Top-level nodes are ordered by name. Page 0 renamed 页9 moves after 页2. Page 1 renamed 页9
    // gives two equal names. Page 0 renamed "" sorts first.
    NodeOf(P.Page(c.page))->setText(0, c.name);
    EXPECT_EQ(P.Page(c.page).PageName, c.name);
    QStringList top;
    for (int i = 0; i < Tree.topLevelItemCount(); ++i) top << Tree.topLevelItem(i)->text(0);
    EXPECT_EQ(top, c.top);
  }
}

TEST_F(PageBrowse, StatePicturesFollowTheShow) {
  P.Pages->AddPage(false);
  P.AttachContainers();
  TPageBrowseNode* first = NodeOf(View(0, 0));
  TPageBrowseNode* second = NodeOf(View(1, 0));
  // Makes the first view the current node before play starts.
  Browse->TreeViewChange(first);

  P.Show.State = TPlayState::Playing;
  P.Pages->Play();
  EXPECT_EQ(first->StateIndex(), TPageBrowseManagement::PlayIcoIndex);
  Select(second);
  EXPECT_EQ(second->StateIndex(), TPageBrowseManagement::PlayIcoIndex);
  EXPECT_EQ(first->StateIndex(), TPageBrowseManagement::EmptyIcoIndex);

  P.Pages->LockPlay();
  EXPECT_EQ(Browse->LockedPlayingNode(), second);
  EXPECT_EQ(second->StateIndex(), TPageBrowseManagement::LockIcoIndex);
  // While a view is locked, selecting another node moves no play mark.
  Select(first);  // while locked, the marks stay
  EXPECT_EQ(first->StateIndex(), TPageBrowseManagement::EmptyIcoIndex);
  EXPECT_EQ(second->StateIndex(), TPageBrowseManagement::LockIcoIndex);
  P.Pages->CancelLockPlay();
  EXPECT_EQ(second->StateIndex(), TPageBrowseManagement::PlayIcoIndex);
  EXPECT_EQ(Browse->LockedPlayingNode(), nullptr);
  // Unlocking selects the view that was locked: it is designed and played again.
  Deliver();
  EXPECT_EQ(Tree.currentItem(), second);
  EXPECT_EQ(Browse->CurrentNode(), second);
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(1));
  EXPECT_EQ(first->StateIndex(), TPageBrowseManagement::EmptyIcoIndex);

  P.Pages->LockPlay();
  P.Show.State = TPlayState::Stopped;
  // Stopping clears both the play marks and the lock, even though a lock was set just before.
  P.Pages->Stop();
  // Stopped: nothing plays and nothing is locked.
  for (TPageBrowseNode* node : {first, second})
    EXPECT_EQ(node->StateIndex(), TPageBrowseManagement::EmptyIcoIndex);
  EXPECT_EQ(Browse->LockedPlayingNode(), nullptr);

  P.Pages->SetMainBackgroundMusic(&P.Page(1));
  EXPECT_EQ(NodeOf(P.Page(1))->StateIndex(), TPageBrowseManagement::MainBackgroundMusicIndex);
  P.Pages->CancelMainBackgroundMusic();
  // A page without main music shows no picture (-1), not the empty picture.
  EXPECT_EQ(NodeOf(P.Page(1))->StateIndex(), -1);
}

TEST_F(PageBrowse, LockedViewWhosePageIsDeletedLeavesNoMark) {
  P.Pages->AddPage(true);
  P.AttachContainers();
  P.Show.State = TPlayState::Playing;
  P.Pages->Play();
  P.Pages->LockPlay();
  ASSERT_EQ(Browse->LockedPlayingNode(), NodeOf(View(1, 0)));
  // Deleting the page while its view is locked and then running the queue must leave no locked
  // node.
  P.Pages->DeletePage(1);  // not through the menu, which unlocks first
  Deliver();
  EXPECT_EQ(Browse->LockedPlayingNode(), nullptr);
  P.Show.State = TPlayState::Stopped;
  P.Pages->Stop();  // must not touch the deleted node
  // Only the first page and its view remain.
  EXPECT_EQ(Texts(), (QStringList{"页1", "  视图1"}));
}

TEST_F(PageBrowse, NotesOfTheSelectedNode) {
  P.Pages->AddPage(true);
  P.AttachContainers();
  P.Page(1).Note = "page";
  Select(NodeOf(View(1, 0)));
  // With a view selected, Browse->SetNote writes to the view only, not to its page.
  Browse->SetNote("view note");
  EXPECT_EQ(View(1, 0).Note, "view note");
  EXPECT_EQ(P.Page(1).Note, "page");
  EXPECT_EQ(Browse->GetNote(NodeOf(View(1, 0))), "view note");
  Select(NodeOf(P.Page(1)));
  // With a page selected, the programme's SetNote writes to the page only.
  P.Pages->SetNote("page note");
  EXPECT_EQ(P.Page(1).Note, "page note");
  EXPECT_EQ(View(1, 0).Note, "view note");
  EXPECT_EQ(Browse->GetCurrentPageNode(), NodeOf(P.Page(1)));
  // A page selection has no current view item, while a view selection also reports its page node.
  EXPECT_EQ(Browse->GetCurrentPageViewItem(), nullptr);
  EXPECT_EQ(Browse->GetCurrentPageBackgroundMusic(), &P.Page(1).PageMedia->FPageMedia_Sound);
  Select(NodeOf(View(0, 0)));
  EXPECT_EQ(Browse->GetCurrentPageNode(), NodeOf(P.Page(0)));
  EXPECT_EQ(Browse->GetCurrentPageViewItem(), &View(0, 0));
}

}  // namespace
