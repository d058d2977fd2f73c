/*
 * Names, snapshots, removes and rebuilds media on the programme's pages for the undo commands. A
 * TMediaRef addresses a media by page index plus either a list index or one of two marker slots,
 * the whiteboard and the page music, and each reference is resolved again through TUndoPages.
 * Record captures the serialized state and per-view placement that Insert needs. Remove detaches
 * the media from the layout library, the selection and the views before deleting its list item.
 * StackingOrder and SetStackingOrder carry the control order across a rebuild, and RestoreState
 * reads a snapshot in place and falls back to Remove plus Insert.
 */
#include "views/ideedit/undo/uUndoMedia.h"

#include <algorithm>

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectSnapshot.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/mediamodule/uMediaModule.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePageManager.h"
#include "layoutbinding/uILayOutConDLL.h"
#include "views/ideedit/uSelectMediaControl.h"
#include "views/ideedit/uSetMediaZOrder.h"
#include "views/ideedit/undo/uUndoPages.h"

namespace {

// RefOf and Find check this before the list, so the page's background music is named by its own
// marker slot.
TMediaObject* pageMusicOf(TScenePage& Page) {
  return Page.PageMedia->FPageMedia_Sound.MediaObject_BackgroundMusic();
}

// Gives nullptr at any missing link: no list item at Index, no media on the item, or no designed
// side on the media.
TDesignedMedia* designedOf(TDesignedObjectList& List, int Index) {
  TDesignedObject* item = List.Find(Index);
  TMediaObject* media = item ? item->MediaObject.get() : nullptr;
  return media ? media->DesignedMedia.get() : nullptr;
}

// Keeps the render engine off the programme while a media is rebuilt.
TSampleLockGuard sampleLockOf(TUndoPages& Pages) {
  return TSampleLockGuard(Pages.Pages() ? Pages.Pages()->ShowControl() : nullptr);
}

}  // namespace

TMediaRef TUndoMedia::RefOf(const TMediaObject* Media) const {
  TMediaRef ref;
  TScenePage* page = Media ? Media->ScenePage : nullptr;
  ref.Page = FPages.IndexOf(page);
  // Gives an empty reference when the media has no page or its page is not in the programme's page
  // list.
  if (ref.Page < 0) return {};
  ref.ClassName = QString::fromLatin1(Media->ClassName());
  // The whiteboard and page music get marker values; a media counts as a list item only when its
  // designed object belongs to this page's list, and it then takes that object's index.
  if (Media == page->MediaObject_WhiteBoard.get())
    ref.Item = TMediaRef::csWhiteBoard;
  else if (Media == pageMusicOf(*page))
    ref.Item = TMediaRef::csPageMusic;
  else if (Media->DesignedObject && Media->DesignedObject->List == page->FDesignedObjectList.get())
    ref.Item = Media->DesignedObject->Index();
  // Rejects an Item that is negative without being one of the two markers, i.e. none of the three
  // cases matched.
  if (ref.Item < 0 && ref.Item != TMediaRef::csWhiteBoard && ref.Item != TMediaRef::csPageMusic)
    return {};
  return ref;
}

TMediaObject* TUndoMedia::Find(const TMediaRef& Ref) const {
  TScenePage* page = FPages.Page(Ref.Page);
  if (!page) return nullptr;
  TMediaObject* media = nullptr;
  if (Ref.Item == TMediaRef::csWhiteBoard) {
    media = page->MediaObject_WhiteBoard.get();
  } else if (Ref.Item == TMediaRef::csPageMusic) {
    media = pageMusicOf(*page);
  } else if (TDesignedObject* item = page->FDesignedObjectList->Find(Ref.Item)) {
    media = item->MediaObject.get();
  }
  // An empty ClassName skips the class check; otherwise a media of another class at that place
  // counts as not found, e.g. a list slot since filled by a different kind of media.
  if (media && !Ref.ClassName.isEmpty() && QLatin1String(media->ClassName()) != Ref.ClassName)
    return nullptr;
  return media;
}

QByteArray TUndoMedia::Snapshot(TMediaObject& Media) {
  return TObjectSnapshot::OfComponent(Media);
}

bool TUndoMedia::RestoreState(const TMediaRef& Ref, const QByteArray& Data) {
  TMediaObject* media = Find(Ref);
  TScenePageManager* pages = FPages.Pages();
  // An empty snapshot is refused rather than read into the media.
  if (!media || !pages || Data.isEmpty()) return false;
  {
    TSampleLockGuard sampleLock = sampleLockOf(FPages);
    TMediaObjectFactory::TConversionOff asStored(pages->MediaObjectFactory);
    TObjectSnapshot::RestoreComponent(*media, Data);
  }
  // Whiteboard and page music cannot go through Remove and Insert, so they keep the in-place read
  // even when it does not reproduce Data; list media that match also stop here.
  if (!Ref.IsListItem() || TObjectSnapshot::Matches(*media, Data)) {
    RefreshPanels(media);
    return true;
  }
  // Rebuild path: the current record keeps the media's view entries and visibility with its Data
  // swapped for the wanted state, and the stacking order is taken before removal so the rebuilt
  // control returns to the same layer.
  TMediaRecord record = Record(Ref);
  record.Data = Data;
  const std::vector<int> order = StackingOrder(Ref.Page);
  if (!Remove(Ref)) return false;
  TMediaObject* rebuilt = Insert(record);
  // This runs even when Insert failed; indexes that no longer hold a media are skipped inside
  // SetStackingOrder.
  SetStackingOrder(Ref.Page, order);
  if (rebuilt) Select({rebuilt});
  return rebuilt != nullptr;
}

TMediaRecord TUndoMedia::Record(const TMediaRef& Ref) {
  TMediaRecord record;
  TMediaObject* media = Find(Ref);
  TScenePage* page = FPages.Page(Ref.Page);
  // An empty record (Data empty) is the failure signal the commands check.
  if (!media || !page) return record;
  record.Ref = Ref;
  record.Data = Snapshot(*media);
  // A media with no designed side is recorded as hidden.
  record.Visible = media->DesignedMedia && media->DesignedMedia->Visible();
  TPageViewList& views = page->PageView->FPageViewList;
  // Adds one entry per view item that points at this media, tagged with that view's index; e.g. a
  // media placed in views 0 and 2 yields two entries.
  for (int v = 0; v < views.Count(); ++v) {
    TPageViewMediaList& items = views.Item(v).PageViewMediaList;
    auto guard = items.Lock();
    for (int i = 0; i < items.Count(); ++i) {
      const TPageViewMediaItem& item = items.Item(i);
      if (item.MediaObject == media)
        record.Views.push_back(
            {v, item.Visible, item.Top, item.Left, item.Height, item.Width, item.ZIndex});
    }
  }
  return record;
}

bool TUndoMedia::Remove(const TMediaRef& Ref) {
  // Only list items can be removed; a whiteboard or page-music reference gives false before
  // anything changes.
  TMediaObject* media = Ref.IsListItem() ? Find(Ref) : nullptr;
  TScenePage* page = FPages.Page(Ref.Page);
  if (!media || !page) return false;
  TDesignedMedia* designed = media->DesignedMedia.get();
  // The layout library drops its active selection and the laid-out control first, so it is done
  // with the media's control before the item is deleted.
  if (ILayOutConDLL* dll = FContext.LayOutConDLL) {
    dll->ClearActiveCon();
    if (designed && designed->BindCon()) dll->DeleteLaidOutCon(designed->BindCon());
  }
  if (TDesignedObjectManager* manager = FContext.DesignedObject) {
    if (manager->CurrentMediaObject == media) manager->SetCurrentMediaObject(nullptr);
    // The multi-selection may name it; the selection is gone anyway.
    manager->Media_MultiSelect->CurrentMultiDesignedMediaList.clear();
  }
  // An action panel may be bound to the media that goes.
  if (FContext.InitActPanel) FContext.InitActPanel();
  // View entries are removed by the media's address, so this runs before the list item is deleted.
  page->DeletePageViewMedia(media);
  TSampleLockGuard sampleLock = sampleLockOf(FPages);
  page->FDesignedObjectList->Delete(Ref.Item);
  return true;
}

TMediaObject* TUndoMedia::Insert(const TMediaRecord& Record) {
  TScenePage* page = FPages.Page(Record.Ref.Page);
  TScenePageManager* pages = FPages.Pages();
  if (!page || !pages || !Record.Ref.IsListItem() || Record.Data.isEmpty()) return nullptr;
  TDesignedObjectList& list = *page->FDesignedObjectList;
  // Item may equal Count, which appends: with 3 items, Item 3 goes at the end and Item 4 is
  // refused.
  if (Record.Ref.Item > list.Count()) return nullptr;
  TMediaObject* media = nullptr;
  {
    TSampleLockGuard sampleLock = sampleLockOf(FPages);
    // The list slot is made first and the media is created in it by class name; each failure below
    // deletes that slot again, so the list keeps its former indexes.
    TDesignedObject& item = list.Insert(Record.Ref.Item);
    media = item.CreateMediaObject(Record.Ref.ClassName);
    if (media) {
      try {
        TMediaObjectFactory::TConversionOff asStored(pages->MediaObjectFactory);
        TObjectReader reader(Record.Data);
        reader.ReadComponent(*media);
      } catch (...) {
        list.Delete(list.IndexOf(&item));
        throw;
      }
    }
    // A set IfFailCreate or a media with no designed side also counts as a failed build.
    if (!media || item.IfFailCreate || !media->DesignedMedia) {
      list.Delete(list.IndexOf(&item));
      return nullptr;
    }
  }
  // Entries whose view index no longer exists are skipped; each added entry re-sorts its view's
  // media list.
  for (const TMediaRecord::TViewEntry& entry : Record.Views) {
    TPageViewItem* view = FPages.View(Record.Ref.Page, entry.View);
    if (!view) continue;
    TPageViewMediaList& items = view->PageViewMediaList;
    auto guard = items.Lock();
    TPageViewMediaItem& item = items.Add();
    item.MediaObject = media;
    item.DesignedObjectIndex = Record.Ref.Item;
    item.Visible = entry.Visible;
    item.Top = entry.Top;
    item.Left = entry.Left;
    item.Height = entry.Height;
    item.Width = entry.Width;
    item.ZIndex = entry.ZIndex;
    items.SortOrderMediaList();
  }
  TDesignedMedia* designed = media->DesignedMedia.get();
  // Only a media of the page being designed that was recorded visible is shown; any other gets
  // both its control and its flag hidden.
  if (page == pages->CurrentDesignedPage && Record.Visible) {
    designed->Show(true);
  } else {
    designed->SetControlVisible(false);
    designed->SetVisible(false);
  }
  // Drag handling in the layout library is registered only for controls of the designed page.
  if (ILayOutConDLL* dll = FContext.LayOutConDLL; dll && page == pages->CurrentDesignedPage)
    if (QWidget* con = designed->BindCon()) dll->AddDragCon(con, designed);
  return media;
}

std::vector<int> TUndoMedia::StackingOrder(int Page) const {
  std::vector<int> order;
  TScenePage* page = FPages.Page(Page);
  if (!page) return order;
  // The library's z-order list is brought up to date before each control's z-order is read from
  // the page.
  if (FContext.LayOutConDLL) FContext.LayOutConDLL->UpdateZOrderConsList();
  // Pairs of (z-order, list index); media without a bound control are left out of the result.
  std::vector<std::pair<int, int>> keyed;
  TDesignedObjectList& list = *page->FDesignedObjectList;
  {
    auto guard = list.Lock();
    for (int i = 0; i < list.Count(); ++i) {
      TDesignedMedia* designed = designedOf(list, i);
      if (QWidget* con = designed ? designed->BindCon() : nullptr)
        keyed.emplace_back(page->GetConZOrder(con), i);
    }
  }
  // The stable sort keeps list order for equal z-orders; e.g. pairs (5,0), (2,1), (5,2) give the
  // order 1, 0, 2.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [z, index] : keyed) order.push_back(index);
  return order;
}

void TUndoMedia::SetStackingOrder(int Page, const std::vector<int>& Order) {
  TScenePage* page = FPages.Page(Page);
  if (!page) return;
  TDesignedObjectList& list = *page->FDesignedObjectList;
  // Raising each in ascending order rebuilds the order, as a view does.
  for (int index : Order)
    if (TDesignedMedia* designed = designedOf(list, index)) designed->RaiseControl();
  // The raises reorder every control, so library widgets and the whiteboard are put back on their
  // fixed layers afterwards.
  if (QWidget* container = page->PageContainer()) {
    FZOrder.KeepLibraryWidgetsOnTop(container);
    FZOrder.KeepWhiteBoardAtBottom(container);
  }
  list.RefreshStackingOrder();
}

// Gives one entry per list index, false for items with no designed side, so the size always equals
// the list's Count.
std::vector<bool> TUndoMedia::Visibility(int Page) const {
  std::vector<bool> visible;
  TScenePage* page = FPages.Page(Page);
  if (!page) return visible;
  TDesignedObjectList& list = *page->FDesignedObjectList;
  auto guard = list.Lock();
  for (int i = 0; i < list.Count(); ++i) {
    TDesignedMedia* designed = designedOf(list, i);
    visible.push_back(designed && designed->Visible());
  }
  return visible;
}

void TUndoMedia::SetVisibility(int Page, const std::vector<bool>& Visible) {
  TScenePage* page = FPages.Page(Page);
  if (!page) return;
  // Nothing hidden may stay selected.
  if (FContext.LayOutConDLL) FContext.LayOutConDLL->ClearActiveCon();
  TDesignedObjectList& list = *page->FDesignedObjectList;
  {
    auto guard = list.Lock();
    // Stops at the shorter of the list and the vector; indexes whose state already matches are
    // left untouched.
    for (int i = 0; i < list.Count() && i < static_cast<int>(Visible.size()); ++i) {
      TDesignedMedia* designed = designedOf(list, i);
      if (!designed || designed->Visible() == Visible[i]) continue;
      if (Visible[i])
        designed->Show(true);
      else
        designed->Hide();
    }
  }
  // The action panel is reset only after the list lock has been released.
  if (FContext.InitActPanel) FContext.InitActPanel();
  SelectDesignPanel();
}

void TUndoMedia::Select(const std::vector<TMediaObject*>& Media) {
  tessel::TDesignedMediaList selected;
  ILayOutConDLL* dll = FContext.LayOutConDLL;
  if (dll) dll->ClearActiveCon();
  for (TMediaObject* media : Media) {
    TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr;
    QWidget* con = designed ? designed->BindCon() : nullptr;
    // Hidden media and media without a control are left out; when none remain, the whiteboard is
    // selected instead.
    if (!con || !designed->Visible()) continue;
    if (dll) dll->AddActiveCon(con);
    selected.push_back(designed);
  }
  if (selected.empty())
    SelectDesignPanel();
  else
    FSelect.SelectMediaOnDesignPanel(selected, false);
}

void TUndoMedia::SelectDesignPanel() {
  // When the context has no media module, the selection control selects the whiteboard directly.
  if (FContext.MediaModule)
    FContext.MediaModule->SelectDesignPanel();
  else
    FSelect.SelectWhiteBoard();
}

void TUndoMedia::RefreshPanels(TMediaObject* Media) {
  TDesignedObjectManager* manager = FContext.DesignedObject;
  // Only when this media is the current one: its values are written to MediaData and handed to
  // ReadMediaData for the panels.
  if (!Media || !manager || manager->CurrentMediaObject != Media) return;
  Media->WriteMediaData();
  if (FContext.ReadMediaData) FContext.ReadMediaData(Media->MediaData);
}
