/*
 * Checks that the page browse tree mirrors the programme P. It covers node texts, text order,
 * icons and which node is current. It also covers how selecting nodes, queued node-change
 * messages, and adding or deleting pages and views move the programme's current page and shown
 * view. The fixture helpers Texts, View(page, view), NodeOf, Select and Deliver carry every test.
 * PostNodeChange has no effect until Deliver runs the queued call. A QSignalSpy on NoteShown
 * records which node's note the browse object emitted, and it is always created just before the
 * step under test.
 */
#include <QGuiApplication>
#include <QSignalSpy>

#include "PageBrowseFixture.h"
#include "views/browse/uPageBrowsePopupMenu.h"

using namespace browsetest;

namespace {

// A fresh programme holds one page with one view. That view is current both in the tree widget and
// in the management object, and its page node is expanded.
TEST_F(PageBrowse, BlankProgrammeIsOnePageWithItsViewSelected) {
  EXPECT_EQ(Texts(), (QStringList{"页1", "  视图1"}));
  TPageViewItem& view = View(0, 0);
  EXPECT_EQ(Tree.currentItem(), NodeOf(view));
  EXPECT_EQ(Browse->CurrentNode(), NodeOf(view));
  EXPECT_TRUE(Tree.topLevelItem(0)->isExpanded());
  EXPECT_EQ(NodeOf(view)->StateIndex(), TPageBrowseManagement::EmptyIcoIndex);
  EXPECT_EQ(NodeOf(P.Page(0))->ImageIndex(), TPageBrowseManagement::PageIcoIndex);
  EXPECT_EQ(NodeOf(view)->ImageIndex(), TPageBrowseManagement::ViewIcoIndex);
}

// Text order is plain string order without regard to letter case, not numeric order. So "页10"
// comes before "页2" because '1' sorts before '2'.
TEST_F(PageBrowse, SiblingsAreInTextOrder) {
  const struct {
    QStringList pages;
    QStringList expectedTop;
  } cases[] = {
      {{"页1", "页2", "页10"}, {"页1", "页10", "页2"}},
      {{"b", "A", "c"}, {"A", "b", "c"}},  // letter case does not count
      {{"页3", "页20", "页1"}, {"页1", "页20", "页3"}},
  };
  for (const auto& c : cases) {
    MakePages(c.pages);
    QStringList top;
    // Only the top-level texts are compared, so each case is judged on the page names MakePages
    // just set.
    for (int i = 0; i < Tree.topLevelItemCount(); ++i) top << Tree.topLevelItem(i)->text(0);
    EXPECT_EQ(top, c.expectedTop);
  }
  // Views of one page too, including those added later.
  TPageView& views = *P.Page(0).PageView;
  // Renaming the only view to "视图2" and re-reading the model puts the tree in a known state before
  // views are added through P.Pages.
  views.FPageViewList.Item(0).PageViewName = "视图2";
  P.Pages->DeSerialize();
  P.Pages->AddView(&P.Page(0), false, nullptr);  // "视图1"
  // This view is added through the page's view list directly, bypassing P.Pages, so the tree never
  // hears of it.
  views.AddView("视图10");
  P.Pages->AddView(&P.Page(0), false, nullptr);  // "视图3"
  QStringList children;
  QTreeWidgetItem* pageNode = NodeOf(P.Page(0));
  for (int i = 0; i < pageNode->childCount(); ++i) children << pageNode->child(i)->text(0);
  // "视图10" was added to the model only: the tree shows what it was told.
  EXPECT_EQ(children, (QStringList{"视图1", "视图2", "视图3"}));
}

// After reading, "页10" sorts first. Within it, "视图1" (list index 1) sorts before "视图2" (index 0).
// So View(1, 1) becomes the current page, view and node, and its note is emitted.
TEST_F(PageBrowse, AfterReadingTheFirstViewOfTheFirstPageInTextOrderIsShown) {
  MakePages({"页2", "页10"});
  P.Page(1).PageView->FPageViewList.Item(0).PageViewName = "视图2";
  P.Page(1).PageView->AddView("视图1");
  P.Page(1).PageView->FPageViewList.Item(1).Note = "note of 页10/视图1";
  // The spy exists before DeSerialize, so the note emitted while reading is caught.
  QSignalSpy notes(Browse.get(), &TPageBrowseManagement::NoteShown);
  P.Pages->DeSerialize();

  TPageViewItem& expected = View(1, 1);
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(1));
  EXPECT_EQ(P.Page(1).PageView->CurrentView, &expected);
  EXPECT_EQ(P.Pages->CurrentShowingView, &expected);
  EXPECT_EQ(Browse->CurrentNode(), NodeOf(expected));
  EXPECT_EQ(Tree.currentItem(), NodeOf(expected));
  ASSERT_FALSE(notes.isEmpty());
  EXPECT_EQ(notes.last().at(0).toString(), "note of 页10/视图1");
  // Children appear in Texts() indented by two spaces under their page.
  EXPECT_EQ(Texts(), (QStringList{"页10", "  视图1", "  视图2", "页2", "  视图1"}));
}

TEST_F(PageBrowse, SelectingAViewShowsItsPageAndView) {
  P.Pages->AddPage(true);
  P.AttachContainers();
  // The user goes back to the first page through the tree.
  Select(NodeOf(View(0, 0)));
  ASSERT_EQ(P.Pages->CurrentDesignedPage, &P.Page(0));
  TPageViewItem& target = View(1, 0);
  target.Note = "the second page's view";
  QSignalSpy notes(Browse.get(), &TPageBrowseManagement::NoteShown);
  Select(NodeOf(target));
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(1));
  EXPECT_EQ(P.Pages->CurrentShowingView, &target);
  EXPECT_EQ(Browse->CurrentNode(), NodeOf(target));
  ASSERT_EQ(notes.size(), 1);
  EXPECT_EQ(notes.at(0).at(0).toString(), "the second page's view");
  EXPECT_TRUE(Tree.isEnabled());
  // A count back at zero shows that every pause taken during the switch was undone. The override
  // cursor being cleared shows the busy cursor was removed too.
  EXPECT_EQ(P.Show.VideoPauses, 0);  // paused while switching, restored after
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Selecting a page node leaves the current page, shown view and current node unchanged, and only
// shows the page's note. Before that, the shown view stores the live position of its media.
TEST_F(PageBrowse, SelectingAPageSavesTheShownViewButStaysOnThePage) {
  P.Pages->AddPage(false);
  P.AttachContainers();
  P.Page(1).Note = "page two";
  TPageViewItem& shown = View(0, 0);
  Browse->TreeViewChange(NodeOf(shown));
  ASSERT_EQ(P.Pages->CurrentDesignedPage, &P.Page(0));
  TTestMedia_Pic& pic = P.AddPic(10, 10, 40, 40);
  pic.DesignedMedia->Show(true);
  // The user drags the picture; the view has not stored it yet.
  pic.DesignedMedia->BindCon()->move(70, 80);

  QSignalSpy notes(Browse.get(), &TPageBrowseManagement::NoteShown);
  // The picture's container was moved to (70, 80) without telling the view. Only the save made on
  // this selection can put that position into the view's media list.
  Select(NodeOf(P.Page(1)));
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(0));
  EXPECT_EQ(P.Pages->CurrentShowingView, &shown);
  EXPECT_EQ(Browse->CurrentNode(), NodeOf(shown));
  ASSERT_EQ(notes.size(), 1);
  EXPECT_EQ(notes.at(0).at(0).toString(), "page two");
  bool found = false;
  // The picture is found by its media object, and its stored left and top must be the dragged
  // position.
  for (int i = 0; i < shown.PageViewMediaList.Count(); ++i) {
    const TPageViewMediaItem& item = shown.PageViewMediaList.Item(i);
    if (item.MediaObject != &pic) continue;
    found = true;
    EXPECT_EQ(QPoint(item.Left, item.Top), QPoint(70, 80));
  }
  EXPECT_TRUE(found);
}

// PostNodeChange queues a node id rather than a pointer. When Deliver runs it and the id no longer
// resolves, nothing changes: no page switch, no selection, no note.
TEST_F(PageBrowse, NodeChangeDeliveredAfterTheNodeIsGoneDoesNothing) {
  P.Pages->AddPage(false);
  P.AttachContainers();
  TPageViewItem* second = P.Pages->AddView(&P.Page(1), false, nullptr);
  ASSERT_NE(second, nullptr);
  P.Pages->SetPage(0);
  TPageBrowseNode* shown = NodeOf(View(0, 0));
  Browse->TreeViewChange(shown);

  Browse->PostNodeChange(NodeOf(*second)->NodeId());
  P.Pages->DeleteView(second);  // gone before the queued call runs
  QSignalSpy notes(Browse.get(), &TPageBrowseManagement::NoteShown);
  Deliver();
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(0));
  EXPECT_EQ(P.Pages->CurrentShowingView, &View(0, 0));
  EXPECT_EQ(Tree.currentItem(), shown);
  EXPECT_TRUE(notes.isEmpty());

  // A node of a whole page deleted meanwhile, and a programme cleared
  // meanwhile, are not found either.
  Browse->PostNodeChange(NodeOf(View(1, 0))->NodeId());
  // Deleting the page also removes its view node, so the id queued just before finds nothing.
  P.Pages->DeletePage(1);
  Deliver();
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(0));
  const std::uint64_t id = NodeOf(View(0, 0))->NodeId();
  Browse->PostNodeChange(id);
  // Clearing leaves a single "页1", and the id taken before the clear is not found afterwards.
  P.Pages->ClearPage();
  P.AttachContainers();
  Deliver();
  EXPECT_EQ(Browse->FindNode(id), nullptr);
  EXPECT_EQ(P.PageNames(), QStringList{"页1"});
}

TEST_F(PageBrowse, NodeChangeMessageSelectsAndAppliesAnExistingNode) {
  P.Pages->AddPage(false);
  P.AttachContainers();
  P.Pages->SetPage(0);
  TPageViewItem& target = View(1, 0);
  Browse->PostNodeChange(NodeOf(target)->NodeId());
  // Posting alone changes nothing; the switch to page 1 happens only inside Deliver.
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(0));  // only once delivered
  Deliver();
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(1));
  EXPECT_EQ(Tree.currentItem(), NodeOf(target));
  // The tree going away with a message still queued drops the message.
  Browse->PostNodeChange(NodeOf(View(0, 0))->NodeId());
  // The browse object is destroyed while its message is still queued. Deliver must then leave page
  // 1 current.
  Browse.reset();
  Deliver();
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(1));
}

TEST_F(PageBrowse, AddingPagesAndViewsWithAndWithoutFocus) {
  P.Pages->AddPage(true);
  P.AttachContainers();
  EXPECT_EQ(Texts(), (QStringList{"页1", "  视图1", "页2", "  视图1"}));
  EXPECT_EQ(Tree.currentItem(), NodeOf(View(1, 0)));
  EXPECT_EQ(P.Pages->CurrentShowingView, &View(1, 0));

  // Without focus the node is added and marked, but the selection stays.
  P.Pages->AddView(&P.Page(0), false, nullptr);
  // The widget's selection and the management object's current node can differ: the unfocused new
  // view becomes CurrentNode while the widget keeps View(1, 0).
  EXPECT_EQ(Tree.currentItem(), NodeOf(View(1, 0)));
  EXPECT_EQ(Browse->CurrentNode(), NodeOf(View(0, 1)));
  Deliver();  // adding switched the change event off: nothing was queued
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(1));

  // "新建当前视图" with a view selected copies it onto the same page.
  Select(NodeOf(View(1, 0)));
  // With a view of page 1 selected, AddCurrentView gives that page a second view and selects its
  // node.
  P.Pages->AddCurrentView();
  EXPECT_EQ(P.Page(1).PageView->FPageViewList.Count(), 2);
  EXPECT_EQ(Tree.currentItem(), NodeOf(View(1, 1)));
}

TEST_F(PageBrowse, DeletingTheSelectedViewOrPageFromTheMenu) {
  P.Pages->AddPage(true);
  P.AttachContainers();
  P.Pages->AddView(&P.Page(1), true, nullptr);
  Deliver();
  ASSERT_EQ(Tree.currentItem(), NodeOf(View(1, 1)));
  // The delete item acts on the selected node. Deliver runs anything the menu queued before the
  // counts and texts are checked.
  Browse->PopupMenu()->mniDelete->trigger();
  Deliver();
  EXPECT_EQ(P.Page(1).PageView->FPageViewList.Count(), 1);
  EXPECT_EQ(Texts(), (QStringList{"页1", "  视图1", "页2", "  视图1"}));

  Select(NodeOf(P.Page(1)));
  Browse->PopupMenu()->mniDelete->trigger();
  Deliver();
  EXPECT_EQ(P.PageNames(), QStringList{"页1"});
  EXPECT_EQ(Texts(), (QStringList{"页1", "  视图1"}));
  EXPECT_EQ(P.Pages->CurrentDesignedPage, &P.Page(0));
}

}  // namespace
