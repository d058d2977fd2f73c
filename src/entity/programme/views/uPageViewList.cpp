/*
 * Wraps each change and lookup of the base collection in the list's lock. Removal matches items by
 * address; lookups match names exactly.
 */
#include "entity/programme/views/uPageViewList.h"

TPageViewItem& TPageViewList::Add() {
  auto guard = Lock();
  return TPersistentCollectionOf::Add();
}

TPageViewItem& TPageViewList::Insert(int Index) {
  auto guard = Lock();
  return TPersistentCollectionOf::Insert(Index);
}

void TPageViewList::Clear() {
  auto guard = Lock();
  TPersistentCollectionOf::Clear();
}

void TPageViewList::DeleteItem(const TPageViewItem* aItem) {
  auto guard = Lock();
  const int index = IndexOf(aItem);
  // An item not in this list is ignored.
  if (index >= 0) Delete(index);
}

int TPageViewList::IndexOf(const TPageViewItem* aItem) const {
  auto guard = Lock();
  for (int i = 0; i < Count(); ++i)
    if (&Item(i) == aItem) return i;
  return -1;
}

bool TPageViewList::IfExistViewName(const QString& aViewName) const {
  auto guard = Lock();
  for (int i = 0; i < Count(); ++i)
    if (Item(i).PageViewName == aViewName) return true;
  return false;
}

TPageViewItem* TPageViewList::FindPageViewItem(const QString& aViewName) {
  auto guard = Lock();
  for (int i = 0; i < Count(); ++i)
    if (Item(i).PageViewName == aViewName) return &Item(i);
  return nullptr;
}

QString TPageViewList::GetViewName(int Index) {
  // Example: GetViewName(3) gives "视图3".
  return QStringLiteral("视图") + QString::number(Index);
}
