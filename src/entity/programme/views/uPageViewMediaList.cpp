/*
 * Holds a view's placements and OrderMediaList, pointers to them in stacking order. Adding does
 * not re-sort; clearing, media removal and resolving do, and callers that add items re-sort
 * themselves.
 */
#include "entity/programme/views/uPageViewMediaList.h"

#include <algorithm>

#include "entity/programme/uScenePage.h"

TPageViewMediaItem& TPageViewMediaList::Add() {
  auto guard = Lock();
  return TPersistentCollectionOf::Add();
}

void TPageViewMediaList::Clear() {
  auto guard = Lock();
  // OrderMediaList points into the items, so it is emptied before they are destroyed.
  OrderMediaList.clear();
  TPersistentCollectionOf::Clear();
}

void TPageViewMediaList::SortOrderMediaList() {
  auto guard = Lock();
  OrderMediaList.clear();
  for (int i = 0; i < Count(); ++i) OrderMediaList.push_back(&Item(i));
  const TMediaObject* whiteBoard = ScenePage ? ScenePage->MediaObject_WhiteBoard.get() : nullptr;
  // Whiteboard first, then ascending ZIndex; equal ZIndex keep storage order. Example: ZIndex 2,
  // whiteboard, 0 sort to whiteboard, 0, 2.
  std::stable_sort(OrderMediaList.begin(), OrderMediaList.end(),
                   [whiteBoard](const TPageViewMediaItem* a, const TPageViewMediaItem* b) {
                     const bool aBoard = whiteBoard && a->MediaObject == whiteBoard;
                     const bool bBoard = whiteBoard && b->MediaObject == whiteBoard;
                     if (aBoard != bBoard) return aBoard;
                     return a->ZIndex < b->ZIndex;
                   });
}

void TPageViewMediaList::DeleteMediaObject(const TMediaObject* aMediaObject) {
  auto guard = Lock();
  // Walks backwards so deleting does not shift items still to be visited.
  for (int i = Count() - 1; i >= 0; --i)
    if (Item(i).MediaObject == aMediaObject) Delete(i);
  SortOrderMediaList();
}

int TPageViewMediaList::ResolveMediaObjects() {
  auto guard = Lock();
  int lost = 0;
  for (int i = Count() - 1; i >= 0; --i) {
    TPageViewMediaItem& item = Item(i);
    if (!item.MediaObject && ScenePage) {
      item.MediaObject = ScenePage->MediaBySerializeIndex(item.DesignedObjectIndex);
      // Counted by the index's validity, whatever the lookup returned.
      if (!ScenePage->IsSerializeIndex(item.DesignedObjectIndex)) ++lost;
    }
    // Any item still without media is dropped, counted or not.
    if (!item.MediaObject) Delete(i);
  }
  SortOrderMediaList();
  return lost;
}
