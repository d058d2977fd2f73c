/*
 * Keeps the list of designed objects for one page, with every public change and query taking
 * Lock() before it reaches the base collection. CreateItem makes each item with this list as its
 * owner, which hands the item the factory and the pages. Besides adding and deleting, the list
 * drops items that failed to load, runs play, pause, stop or reset over each media that has a
 * designed face, and passes stacking and drawing queries to its media layer.
 */
#include "entity/designed/uDesignedObjectList.h"

#include "entity/designed/uIMediaPage.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/designed/uMediaLayer.h"

TDesignedObjectList::TDesignedObjectList(const TMediaObjectFactory* aFactory, IMediaPage* aPage)
    : Factory(aFactory),
      MediaPage(aPage),
      ScenePage(aPage ? aPage->AsScenePage() : nullptr),
      MediaLayer(std::make_unique<TMediaLayer>(this)) {}

TDesignedObjectList::~TDesignedObjectList() {
  auto guard = Lock();
  TPersistentCollectionOf::Clear();
}

std::unique_ptr<TDesignedObject> TDesignedObjectList::CreateItem() {
  return std::make_unique<TDesignedObject>(this);
}

TDesignedObject& TDesignedObjectList::Add() {
  auto guard = Lock();
  return TPersistentCollectionOf::Add();
}

void TDesignedObjectList::Clear() {
  auto guard = Lock();
  TPersistentCollectionOf::Clear();
}

void TDesignedObjectList::Delete(int Index) {
  auto guard = Lock();
  TPersistentCollectionOf::Delete(Index);
}

TDesignedObject& TDesignedObjectList::Insert(int Index) {
  auto guard = Lock();
  return TPersistentCollectionOf::Insert(Index);
}

TDesignedObject& TDesignedObjectList::AddMedia(const QString& MediaObjectClassName) {
  auto guard = Lock();
  // Add takes the lock again while this call already holds it, so this needs a lock that the same
  // thread can re-enter.
  TDesignedObject& item = Add();
  item.CreateMediaObject(MediaObjectClassName);
  return item;
}

// Compares addresses, so only this exact item is found; an item of another list, or nullptr, gives
// -1.
int TDesignedObjectList::IndexOf(const TDesignedObject* aItem) const {
  auto guard = Lock();
  for (int i = 0; i < Count(); ++i)
    if (&Item(i) == aItem) return i;
  return -1;
}

TDesignedObject* TDesignedObjectList::Find(int Index) {
  auto guard = Lock();
  return Index >= 0 && Index < Count() ? &Item(Index) : nullptr;
}

QStringList TDesignedObjectList::ClearDeSerializeErroObject() {
  auto guard = Lock();
  QStringList unknown;
  int i = 0;
  // i advances only when the item stays, because a delete shifts the next item into slot i.
  // Example: with A (has media), B (none), C (has media), i=0 keeps A, i=1 deletes B, C moves to
  // slot 1 and is checked next.
  while (i < Count()) {
    TDesignedObject& item = Item(i);
    if (item.IfFailCreate || !item.MediaObject) {
      if (!item.UnknownClassName.isEmpty()) unknown << item.UnknownClassName;
      TPersistentCollectionOf::Delete(i);
    } else {
      ++i;
    }
  }
  return unknown;
}

std::int32_t TDesignedObjectList::Run(TOperationKind Operation) {
  auto guard = Lock();
  for (int i = 0; i < Count(); ++i) {
    TMediaObject* media = Item(i).MediaObject.get();
    TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr;
    // Items without media or without a designed face are skipped; the result is always 0.
    if (!designed) continue;
    switch (Operation) {
      case opPlay:
        designed->Play();
        break;
      case opPause:
        designed->Pause();
        break;
      case opStop:
        designed->Stop();
        break;
      case opReset:
        designed->Reset();
        break;
    }
  }
  return 0;
}

void TDesignedObjectList::DeclareProperties(TPropertyList& List) const {
  TPersistentCollectionOf::DeclareProperties(List);
  List.CustomWithoutData("SerializeData");
}

std::vector<TMediaObject*> TDesignedObjectList::GetOrderMediaList() {
  auto guard = Lock();
  return MediaLayer->GetOrderMediaList();
}

std::vector<TMediaObject*> TDesignedObjectList::GetDrawMediaList() {
  auto guard = Lock();
  return MediaLayer->GetDrawMediaList();
}

void TDesignedObjectList::ClearBackground() {
  auto guard = Lock();
  MediaLayer->DrawMedias.ClearBackground();
}

void TDesignedObjectList::RefreshStackingOrder() {
  auto guard = Lock();
  for (int i = 0; i < Count(); ++i) {
    TMediaObject* media = Item(i).MediaObject.get();
    if (media && media->DesignedMedia) media->DesignedMedia->RefreshStackingOrder();
  }
}
