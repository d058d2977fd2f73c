/*
 * Resolves page and view positions to the scene-page manager's objects and carries out the
 * page-level undo steps through it. A lookup starts from a page index and, for views, an index in
 * that page's view list, so commands hold positions rather than objects. Snapshots are taken with
 * TObjectSnapshot after the shown view's arrangement is saved. Restoring and deleting go to the
 * manager, with a play lock on the page cancelled first.
 */
#include "views/ideedit/undo/uUndoPages.h"

#include "common/components/persist/uObjectSnapshot.h"
#include "entity/programme/uScenePageManager.h"
#include "views/browse/uPageBrowseNode.h"

TScenePage* TUndoPages::Page(int Index) const {
  return FPages ? FPages->ScenePageList().Find(Index) : nullptr;
}

TPageViewItem* TUndoPages::View(int PageIndex, int ViewIndex) const {
  TScenePage* page = Page(PageIndex);
  if (!page) return nullptr;
  TPageViewList& views = page->PageView->FPageViewList;
  // Bounds are checked here, so a negative or too large ViewIndex gives nullptr.
  return ViewIndex >= 0 && ViewIndex < views.Count() ? &views.Item(ViewIndex) : nullptr;
}

int TUndoPages::IndexOf(const TScenePage* Page) const {
  return FPages && Page ? FPages->ScenePageList().IndexOf(Page) : -1;
}

int TUndoPages::IndexOf(const TPageViewItem* View) {
  return View && View->PageView ? View->PageView->FPageViewList.IndexOf(View) : -1;
}

TDesignPlace TUndoPages::CurrentPlace() const {
  TScenePage* page = FPages ? FPages->CurrentDesignedPage : nullptr;
  if (!page) return {};
  TPageViewItem* view = FPages->CurrentShowingView;
  // The manager's showing view counts only when it belongs to the designed page; otherwise that
  // page's own current view is used.
  if (!view || view->ScenePage != page) view = page->PageView->CurrentView;
  return {IndexOf(page), IndexOf(view)};
}

bool TUndoPages::GoTo(const TDesignPlace& Place) {
  TScenePage* page = Page(Place.Page);
  if (!page) return false;
  TPageViewItem* view = View(Place.Page, Place.View);
  // An invalid view index falls back to the page's current view, so a place whose view has since
  // gone still reaches its page.
  if (!view) view = page->PageView->CurrentView;
  // Nothing to do when that page is already designed and the view already shows, or the page has
  // no view at all.
  if (FPages->CurrentDesignedPage == page && (!view || FPages->CurrentShowingView == view))
    return true;
  IPageBrowse* browse = FPages->PageBrowse();
  // Selecting through the page tree keeps the tree in step; without a tree node the manager
  // switches page and the view is shown directly.
  if (browse && view && view->PageBrowseNode) {
    browse->SelectView(view);
  } else {
    FPages->SetPage(Place.Page);
    if (view) page->PageView->ShowView(view);
  }
  // Success is judged by the designed page only, not by which view ended up showing.
  return FPages->CurrentDesignedPage == page;
}

QByteArray TUndoPages::PageData(int Index) {
  TScenePage* page = Page(Index);
  if (!page) return {};
  // The arrangement on the panel is stored only when the view is left.
  if (page == FPages->CurrentDesignedPage)
    if (TPageViewItem* view = page->PageView->CurrentView) view->SaveView();
  return TObjectSnapshot::OfItem(*page);
}

int TUndoPages::CurrentViewIndex(int Index) const {
  TScenePage* page = Page(Index);
  return page ? IndexOf(page->PageView->CurrentView) : -1;
}

bool TUndoPages::IsMainMusicPage(int Index) const {
  // A negative Index gives false whatever MainMusicPageIndex returns.
  return FPages && Index >= 0 && FPages->MainMusicPageIndex() == Index;
}

bool TUndoPages::DeletePage(int Index) {
  TScenePage* page = Page(Index);
  if (!page) return false;
  // As the tree's "删除" does: a view locked for playing goes with its page.
  if (FPages->IsLockedPlayingPage(page)) FPages->CancelLockPlay();
  FPages->DeletePage(Index);
  return true;
}

bool TUndoPages::RestorePage(int Index, const QByteArray& Data, int ViewIndex, bool MainMusic) {
  if (!FPages || Data.isEmpty()) return false;
  TScenePage* page = FPages->RestorePage(Index, Data, ViewIndex);
  if (!page) return false;
  if (MainMusic) FPages->SetMainBackgroundMusic(page);
  return true;
}

QByteArray TUndoPages::ViewData(int PageIndex, int ViewIndex) {
  TPageViewItem* view = View(PageIndex, ViewIndex);
  if (!view) return {};
  // Only the showing view's panel arrangement can be newer than what is stored, so only that view
  // is saved first.
  if (FPages->CurrentShowingView == view) view->SaveView();
  return TObjectSnapshot::OfItem(*view);
}

bool TUndoPages::DeleteView(int PageIndex, int ViewIndex) {
  TPageViewItem* view = View(PageIndex, ViewIndex);
  if (!view) return false;
  // As with a page, a play lock on the view's page is cancelled before the view goes.
  if (FPages->IsLockedPlayingPage(view->ScenePage)) FPages->CancelLockPlay();
  FPages->DeleteView(view);
  return true;
}

bool TUndoPages::RestoreView(int PageIndex, int ViewIndex, const QByteArray& Data) {
  TScenePage* page = Page(PageIndex);
  if (!page || Data.isEmpty()) return false;
  return FPages->RestoreView(page, ViewIndex, Data) != nullptr;
}

bool TUndoPages::Rename(int PageIndex, int ViewIndex, const QString& Name) {
  TScenePage* page = Page(PageIndex);
  if (!page) return false;
  TPageViewItem* view = ViewIndex >= 0 ? View(PageIndex, ViewIndex) : nullptr;
  // A view index that names no view fails instead of renaming the page.
  if (ViewIndex >= 0 && !view) return false;
  // The tree's node takes the name as an in-place edit does, which names
  // the page or view and sorts the tree.
  void* node = view ? view->PageBrowseNode : page->PageBrowseNode;
  // The node is held as void*, so it is cast back to TPageBrowseNode to take the text.
  if (node) static_cast<TPageBrowseNode*>(node)->setText(0, Name);
  // The name is also set directly, which covers pages and views that have no tree node.
  if (view)
    view->PageViewName = Name;
  else
    page->PageName = Name;
  return true;
}
