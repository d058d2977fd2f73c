/*
 * Records design edits as steps on one QUndoStack. Most Record operations capture the state they
 * cover at the current place, run the change, compare before and after, and push a step only when
 * the change took effect as expected; while FApplying is set they only run the change. TUndoPages
 * and TUndoMedia turn live objects into index-based references, so steps outlive rebuilt media. A
 * step that later fails clears the stack through HistoryLost, and StateChanged tells listeners
 * when availability or texts change.
 */
#include "views/ideedit/undo/uDesignUndo.h"

#include <algorithm>

#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uMediaData.h"
#include "entity/designed/uMedia_MultiSelect.h"
#include "entity/programme/uScenePageManager.h"
#include "views/browse/uPageBrowseManagement.h"
#include "views/ideedit/undo/uUndoAddMedia.h"
#include "views/ideedit/undo/uUndoAddPage.h"
#include "views/ideedit/undo/uUndoAddView.h"
#include "views/ideedit/undo/uUndoDeleteMedia.h"
#include "views/ideedit/undo/uUndoDeletePage.h"
#include "views/ideedit/undo/uUndoDeleteView.h"
#include "views/ideedit/undo/uUndoMediaState.h"
#include "views/ideedit/undo/uUndoRename.h"
#include "views/ideedit/undo/uUndoVisibility.h"
#include "views/ideedit/undo/uUndoZOrder.h"

TDesignUndo::TDesignUndo(const TEditMediaContext& aContext, TSelectMediaControl& aSelect,
                         TSetMediaZOrder& aZOrder)
    : FPages(aContext.ScenePages), FMedia(aContext, FPages, aSelect, aZOrder) {
  // Steps beyond 100 are dropped by QUndoStack, oldest first.
  FStack.setUndoLimit(csUndoLimit);
  // All three stack signals map to one StateChanged, so listeners check CanUndo and CanRedo again.
  connect(&FStack, &QUndoStack::indexChanged, this, &TDesignUndo::StateChanged);
  connect(&FStack, &QUndoStack::canUndoChanged, this, &TDesignUndo::StateChanged);
  connect(&FStack, &QUndoStack::canRedoChanged, this, &TDesignUndo::StateChanged);
}

TDesignUndo::~TDesignUndo() {
  // The steps go before what they work on.
  FStack.clear();
}

void TDesignUndo::Undo() {
  // CanUndo is also false while a show runs, so the stack is left alone then.
  if (CanUndo()) FStack.undo();
}

void TDesignUndo::Redo() {
  if (CanRedo()) FStack.redo();
}

void TDesignUndo::SetShowRunning(bool Running) {
  // Emits only when the flag actually changes.
  if (FShowRunning == Running) return;
  FShowRunning = Running;
  emit StateChanged();
}

void TDesignUndo::Clear() {
  FStack.clear();
  emit StateChanged();
}

void TDesignUndo::HistoryLost() {
  if (OnHint) OnHint(QStringLiteral("设计已改变, 撤销记录已清空"));
  // Not from inside the stack's own undo or redo.
  QMetaObject::invokeMethod(
      this, [this] { Clear(); }, Qt::QueuedConnection);
}

void TDesignUndo::push(QUndoCommand* Command) {
  FStack.push(Command);
}

// Only media that TUndoMedia can reference are snapshotted; the others change unrecorded. For
// example, if two media are dragged and one ends where it began, the step holds one entry.
void TDesignUndo::RecordMediaEdit(const std::vector<TMediaObject*>& Media, const QString& Text,
                                  const std::function<void()>& Change) {
  if (FApplying) {
    Change();
    return;
  }
  const TDesignPlace place = FPages.CurrentPlace();
  const QSize panelBefore = PanelSize();
  std::vector<TUndoMediaState::TEntry> entries;
  for (TMediaObject* media : Media) {
    const TMediaRef ref = FMedia.RefOf(media);
    if (ref.IsValid()) entries.push_back({ref, TUndoMedia::Snapshot(*media), {}});
  }
  Change();
  std::vector<TUndoMediaState::TEntry> changed;
  for (TUndoMediaState::TEntry& entry : entries) {
    // Looked up again: the change may have built the media anew.
    TMediaObject* media = FMedia.Find(entry.Ref);
    if (!media) continue;
    entry.After = TUndoMedia::Snapshot(*media);
    if (entry.After != entry.Before) changed.push_back(std::move(entry));
  }
  const QSize panelAfter = PanelSize();
  // A panel size change alone still makes a step, even with no media entries, and that step
  // carries both sizes.
  if (panelAfter != panelBefore)
    push(new TUndoMediaState(*this, Text, place, std::move(changed), panelBefore, panelAfter));
  else if (!changed.empty())
    push(new TUndoMediaState(*this, Text, place, std::move(changed)));
}

namespace {
// Null when any link of the chain is missing; PanelSize then gives an invalid QSize and
// SetPanelSize does nothing.
TSystemParameter* ProgrammeSettings() {
  if (!Sys || !Sys->FPublicObject || !Sys->FPublicObject->FPubParameter) return nullptr;
  return Sys->FPublicObject->FPubParameter->SystemParameter.get();
}
}  // namespace

QSize TDesignUndo::PanelSize() const {
  const TSystemParameter* settings = ProgrammeSettings();
  return settings ? QSize(settings->DesignPanelWidth, settings->DesignPanelHeight) : QSize();
}

void TDesignUndo::SetPanelSize(QSize Size) {
  TSystemParameter* settings = ProgrammeSettings();
  // When the size is equal, nothing is written and DefaultSet is not called.
  if (!settings || PanelSize() == Size) return;
  settings->DesignPanelWidth = Size.width();
  settings->DesignPanelHeight = Size.height();
  settings->DefaultSet();
}

void TDesignUndo::RecordPropertyEdit(const std::shared_ptr<TMediaData>& Bag,
                                     const std::function<void()>& Change) {
  // The bag's owner is read under the bag's lock; the media list is built after the lock is
  // released. A multi-selection expands to each designed media's media object. Any other owner
  // that is not a TMediaObject gives an empty list, so only a panel size change can still make a
  // step.
  IMediaObject* owner = nullptr;
  if (Bag) {
    auto guard = Bag->Lock();
    owner = Bag->_IMediaObject;
  }
  std::vector<TMediaObject*> media;
  if (auto* multi = dynamic_cast<TMedia_MultiSelect*>(owner)) {
    for (TDesignedMedia* designed : multi->CurrentMultiDesignedMediaList)
      if (designed && designed->MediaObject) media.push_back(designed->MediaObject);
  } else if (auto* single = dynamic_cast<TMediaObject*>(owner)) {
    media.push_back(single);
  }
  RecordMediaEdit(media, QStringLiteral("修改属性"), Change);
}

void TDesignUndo::RecordAddMedia(TDesignedObject* Item) {
  if (FApplying || !Item || !Item->MediaObject) return;
  const TMediaRef ref = FMedia.RefOf(Item->MediaObject.get());
  // Only media in a designed-object list get a step; whiteboard and page-music references are
  // skipped.
  if (ref.IsListItem()) push(new TUndoAddMedia(*this, FPages.CurrentPlace(), ref));
}

void TDesignUndo::RecordDeleteMedia(const std::vector<TDesignedObject*>& Items,
                                    const std::function<void()>& Delete) {
  if (FApplying) {
    Delete();
    return;
  }
  const TDesignPlace place = FPages.CurrentPlace();
  std::vector<TMediaRef> refs;
  for (TDesignedObject* item : Items) {
    const TMediaRef ref = item ? FMedia.RefOf(item->MediaObject.get()) : TMediaRef();
    // Only list items on the current page are kept.
    if (ref.IsListItem() && ref.Page == place.Page) refs.push_back(ref);
  }
  // Sorted by list index, so items 4, 1, 3 are recorded as 1, 3, 4.
  std::sort(refs.begin(), refs.end(),
            [](const TMediaRef& a, const TMediaRef& b) { return a.Item < b.Item; });
  std::vector<TMediaRecord> records;
  for (const TMediaRef& ref : refs) records.push_back(FMedia.Record(ref));
  // Records, stacking order and item count are all taken before Delete, since they must describe
  // the page as it was.
  const std::vector<int> order = FMedia.StackingOrder(place.Page);
  TScenePage* page = FPages.Page(place.Page);
  // For example, with 6 items and 3 records the step is pushed only if the same page is still at
  // that index and holds 3 items.
  const int before = page ? page->FDesignedObjectList->Count() : 0;
  Delete();
  // Recorded only when exactly those media went from that page.
  if (records.empty() || FPages.Page(place.Page) != page ||
      page->FDesignedObjectList->Count() != before - static_cast<int>(records.size()))
    return;
  push(new TUndoDeleteMedia(*this, place, std::move(records), order));
}

void TDesignUndo::RecordZOrder(const QString& Text, const std::function<void()>& Change) {
  if (FApplying) {
    Change();
    return;
  }
  const TDesignPlace place = FPages.CurrentPlace();
  std::vector<int> before = FMedia.StackingOrder(place.Page);
  Change();
  std::vector<int> after = FMedia.StackingOrder(place.Page);
  // No step when the order is unchanged, as when the topmost control is brought to the front.
  if (after != before)
    push(new TUndoZOrder(*this, Text, place, std::move(before), std::move(after)));
}

void TDesignUndo::RecordVisibility(const QString& Text, const std::function<void()>& Change) {
  if (FApplying) {
    Change();
    return;
  }
  const TDesignPlace place = FPages.CurrentPlace();
  std::vector<bool> before = FMedia.Visibility(place.Page);
  Change();
  std::vector<bool> after = FMedia.Visibility(place.Page);
  if (after != before)
    push(new TUndoVisibility(*this, Text, place, std::move(before), std::move(after)));
}

void TDesignUndo::RecordPageEdit(TPageBrowseEdit Edit, const std::function<void()>& Run) {
  TScenePageManager* pages = FPages.Pages();
  // While applying, or without a page manager, the edit runs unrecorded. The place and the browse
  // selection are read before Run, which may change both.
  if (FApplying || !pages) {
    Run();
    return;
  }
  const TDesignPlace before = FPages.CurrentPlace();
  const std::optional<TPageBrowseItem> selected = pages->CurrentBrowseItem();
  switch (Edit) {
    case TPageBrowseEdit::AddPage: {
      const int count = pages->ScenePageList().Count();
      Run();
      // A step is pushed only when exactly one page appeared; the old count is handed to the step.
      if (pages->ScenePageList().Count() == count + 1) push(new TUndoAddPage(*this, before, count));
      return;
    }
    case TPageBrowseEdit::AddView:
    case TPageBrowseEdit::AddCurrentView: {
      TScenePage* page = selected ? selected->Page : nullptr;
      const int pageIndex = FPages.IndexOf(page);
      const int count = page ? page->PageView->FPageViewList.Count() : 0;
      Run();
      // The page must still sit at the same index and hold exactly one more view.
      if (pageIndex >= 0 && FPages.Page(pageIndex) == page &&
          page->PageView->FPageViewList.Count() == count + 1)
        push(new TUndoAddView(*this,
                              Edit == TPageBrowseEdit::AddView ? QStringLiteral("新建空白视图")
                                                               : QStringLiteral("新建当前视图"),
                              before, pageIndex, count));
      return;
    }
    case TPageBrowseEdit::Delete:
      if (selected && selected->Page)
        recordPageDelete(*selected, Run);
      else
        Run();
      return;
  }
}

void TDesignUndo::recordPageDelete(const TPageBrowseItem& Selected,
                                   const std::function<void()>& Run) {
  TScenePageManager* pages = FPages.Pages();
  const int pageIndex = FPages.IndexOf(Selected.Page);
  if (pageIndex < 0) {
    Run();
    return;
  }
  // For a page node, the page's data, its current view and whether it holds the main music are
  // kept before Run.
  if (Selected.NodeType == TNodeType::NTPagenode) {
    const int count = pages->ScenePageList().Count();
    QByteArray data = FPages.PageData(pageIndex);
    const int view = FPages.CurrentViewIndex(pageIndex);
    const bool mainMusic = FPages.IsMainMusicPage(pageIndex);
    Run();
    // The only page is replaced by a fresh one.
    const bool replaced = count == 1;
    // For example, deleting the only page leaves the count at 1, yet the step is pushed with
    // replaced set; with 5 pages, exactly 4 must remain.
    if (replaced || pages->ScenePageList().Count() == count - 1)
      push(new TUndoDeletePage(*this, pageIndex, std::move(data), view, mainMusic, replaced));
    return;
  }
  TScenePage* page = Selected.Page;
  const int viewIndex = TUndoPages::IndexOf(Selected.View);
  const int count = page->PageView->FPageViewList.Count();
  QByteArray data = FPages.ViewData(pageIndex, viewIndex);
  Run();
  // A step needs a found view, non-empty view data, the page still at its index and exactly one
  // view fewer.
  if (viewIndex >= 0 && !data.isEmpty() && FPages.Page(pageIndex) == page &&
      page->PageView->FPageViewList.Count() == count - 1)
    push(new TUndoDeleteView(*this, pageIndex, viewIndex, std::move(data)));
}

void TDesignUndo::RecordRename(const TPageBrowseItem& Item, const QString& OldName,
                               const QString& NewName) {
  // No step for an unchanged name, and none when a view node's view cannot be found; a page rename
  // passes -1 as its view index.
  if (FApplying || OldName == NewName) return;
  const int pageIndex = FPages.IndexOf(Item.Page);
  if (pageIndex < 0) return;
  int viewIndex = -1;
  if (Item.NodeType == TNodeType::NTViewNode) {
    viewIndex = TUndoPages::IndexOf(Item.View);
    if (viewIndex < 0) return;
  }
  push(new TUndoRename(*this, pageIndex, viewIndex, OldName, NewName));
}
