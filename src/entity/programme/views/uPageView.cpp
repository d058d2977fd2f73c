/*
 * Keeps one page's views and moves arrangements between the design panel and its view items.
 * SaveView reads the page's visible, bound controls into an item; ShowView applies an item back to
 * the controls and records it as both CurrentView and the manager's showing view. Adding,
 * clearing, deleting and re-initialising views keep CurrentView consistent, and clearing and
 * deleting first ask the manager to forget the views that are about to go, so it is never left
 * pointing at a destroyed item. Methods take this object's lock before any item's media-list lock.
 */
#include "entity/programme/views/uPageView.h"

#include <algorithm>

#include "common/components/persist/uPropertyList.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"

TPageView::TPageView(TScenePage* aScenePage)
    : FPageViewList(aScenePage, this), ScenePage(aScenePage) {}

void TPageView::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.Collection("PageViewList", &TPageView::FPageViewList);
  List.CustomWithoutData("ScenePageManagerData");
}

TPageViewItem* TPageView::AddView(const QString& PageViewName) {
  auto guard = Lock();
  // The match is exact, not trimmed and case-sensitive, unlike GetValidPageViewName's, so a
  // generated name passes it whenever it is new by the stricter test.
  if (FPageViewList.IfExistViewName(PageViewName)) return nullptr;
  TPageViewItem& view = FPageViewList.Add();
  view.PageViewName = PageViewName;
  CurrentView = &view;
  return &view;
}

TPageViewItem* TPageView::AddView() {
  auto guard = Lock();
  return AddView(GetValidPageViewName());
}

QString TPageView::GetValidPageViewName() const {
  auto guard = Lock();
  // Counts up from 1 until a number is free; it ends because the list is finite. Example: views
  // "视图1" and " 视图2 " make n=1 and n=2 taken (the second after trimming), so "视图3" is returned.
  for (int n = 1;; ++n) {
    const QString name = TPageViewList::GetViewName(n);
    bool taken = false;
    for (int i = 0; i < FPageViewList.Count() && !taken; ++i)
      taken = FPageViewList.Item(i).PageViewName.trimmed().compare(name, Qt::CaseInsensitive) == 0;
    if (!taken) return name;
  }
}

void TPageView::SaveView(TPageViewItem* PageViewItem) {
  if (!PageViewItem || !ScenePage || !ScenePage->PageContainer()) return;
  auto guard = Lock();
  TPageViewMediaList& items = PageViewItem->PageViewMediaList;
  auto itemsGuard = items.Lock();
  // The item is emptied before refilling, so media hidden or unbound since the last save drop out
  // of the view.
  items.Clear();
  TDesignedObjectList& list = *ScenePage->FDesignedObjectList;
  {
    auto listGuard = list.Lock();
    for (int i = 0; i < list.Count(); ++i) {
      TMediaObject* media = list.Item(i).MediaObject.get();
      TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr;
      QWidget* con = designed ? designed->BindCon() : nullptr;
      if (!con || !designed->Visible()) continue;
      const QRect rect = designed->ControlRect();
      TPageViewMediaItem& item = items.Add();
      item.MediaObject = media;
      item.Visible = true;
      item.Top = rect.y();
      item.Left = rect.x();
      item.Width = rect.width();
      item.Height = rect.height();
      // The stacking place comes from the page's own ordering of the control, which
      // SortOrderMediaList then sorts by.
      item.ZIndex = ScenePage->GetConZOrder(con);
    }
  }
  // The whiteboard is stored even without a bound control; its rectangle then stays at the item's
  // zero defaults.
  if (TMediaObject* board = ScenePage->MediaObject_WhiteBoard.get()) {
    TPageViewMediaItem& item = items.Add();
    item.MediaObject = board;
    item.Visible = true;
    item.ZIndex = -1;
    TDesignedMedia* boardFace = board->DesignedMedia.get();
    if (boardFace && boardFace->BindCon()) {
      const QRect rect = boardFace->ControlRect();
      item.Top = rect.y();
      item.Left = rect.x();
      item.Width = rect.width();
      item.Height = rect.height();
    }
  }
  // Items were added in list order; OrderMediaList must be rebuilt before ShowView or the sampler
  // reads it.
  items.SortOrderMediaList();
}

void TPageView::ShowView(TPageViewItem* PageViewItem) {
  if (!PageViewItem || !ScenePage) return;
  TScenePageManager* manager = ScenePage->Manager;
  // Returns before any lock when the item is already shown, so re-showing it does not hide and
  // re-place every control.
  if (manager && manager->CurrentShowingView == PageViewItem) return;
  // The show control's sample lock comes first, so the output is not sampled while controls are
  // half rearranged.
  TSampleLockGuard sampleLock(manager ? manager->ShowControl() : nullptr);
  auto guard = Lock();
  auto itemsGuard = PageViewItem->PageViewMediaList.Lock();
  const std::vector<TPageViewMediaItem*>& order = PageViewItem->PageViewMediaList.OrderMediaList;

  // Everything is hidden first; media absent from the item stay hidden.
  ScenePage->HideAllControls();
  for (TPageViewMediaItem* item : order) {
    TDesignedMedia* designed = item->MediaObject ? item->MediaObject->DesignedMedia.get() : nullptr;
    if (!designed || !designed->Face()) continue;
    // Raising each in ascending order rebuilds the stacking order.
    designed->RaiseControl();
    designed->PlaceControl(QRect(item->Left, item->Top, item->Width, item->Height));
    designed->Show(false);
  }
  // Showing happens only after every control has been raised and placed, in a second pass that
  // needs a designed media but not a face.
  for (TPageViewMediaItem* item : order) {
    TDesignedMedia* designed = item->MediaObject ? item->MediaObject->DesignedMedia.get() : nullptr;
    if (!designed) continue;
    designed->UpdatePosition();
    designed->Show(true);
  }
  CurrentView = PageViewItem;
  if (manager) manager->CurrentShowingView = PageViewItem;
}

void TPageView::ClearView() {
  auto guard = Lock();
  // The manager drops its references into this page before the items they point at are destroyed.
  if (ScenePage && ScenePage->Manager) ScenePage->Manager->ForgetViews(ScenePage, nullptr);
  CurrentView = nullptr;
  FPageViewList.Clear();
}

void TPageView::DeleteView(TPageViewItem* PageViewItem) {
  auto guard = Lock();
  // A pointer that is not one of this page's views is ignored.
  if (!PageViewItem || FPageViewList.IndexOf(PageViewItem) < 0) return;
  if (ScenePage && ScenePage->Manager) ScenePage->Manager->ForgetViews(nullptr, PageViewItem);
  if (CurrentView == PageViewItem) CurrentView = nullptr;
  FPageViewList.DeleteItem(PageViewItem);
}

void TPageView::DeleteMediaObject(const TMediaObject* aMediaObject) {
  auto guard = Lock();
  for (int i = 0; i < FPageViewList.Count(); ++i)
    FPageViewList.Item(i).DeleteMediaObject(aMediaObject);
}

TPageViewItem* TPageView::InitPage(const QString& PageViewName) {
  auto guard = Lock();
  // The list is empty after ClearView, so AddView cannot meet a clashing name and returns a new
  // view.
  ClearView();
  TPageViewItem* view = AddView(PageViewName);
  CurrentView = view;
  // Becomes the showing view directly; no arrangement is applied to the controls.
  if (ScenePage && ScenePage->Manager) ScenePage->Manager->CurrentShowingView = view;
  return view;
}
