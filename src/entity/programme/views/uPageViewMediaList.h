#pragma once

#include <vector>

#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/programme/views/uPageViewMediaItem.h"

// The arrangement of one view: one item per media it shows, in file order,
// and OrderMediaList, the same items in stacking order (the whiteboard
// first, then ascending ZIndex).
class TPageViewMediaList : public TPersistentCollectionOf<TPageViewMediaItem> {
 public:
  explicit TPageViewMediaList(TScenePage* aScenePage) : ScenePage(aScenePage) {}

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(FLock);
  }

  TScenePage* const ScenePage;
  std::vector<TPageViewMediaItem*> OrderMediaList;

  TPageViewMediaItem& Add() override;
  void Clear() override;
  // Rebuilds OrderMediaList from the items.
  void SortOrderMediaList();
  // Removes every item that places this media.
  void DeleteMediaObject(const TMediaObject* aMediaObject);
  // Points every unresolved item at its media by its stored index (-1 the
  // whiteboard, 0..n-1 a designed object) and drops the items whose index
  // names nothing; then rebuilds the stacking order. Returns how many
  // indices lay outside the page's list (a media whose class was unknown
  // is inside it).
  int ResolveMediaObjects();

 protected:
  std::unique_ptr<TPageViewMediaItem> CreateItem() override {
    return std::make_unique<TPageViewMediaItem>(this);
  }

 private:
  mutable TCriticalSection_ FLock;
};
