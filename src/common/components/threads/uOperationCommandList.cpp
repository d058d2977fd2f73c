/*
 * Each member takes the list's own lock for just its one step, so a single Add, Clear or Count is
 * atomic. The references returned by Add and GetItem outlive that lock, so a reader holds the
 * list's lock around a whole pass.
 */
#include "uOperationCommandList.h"

TOperationCommandItem& TOperationCommandList::Add() {
  std::lock_guard lock(FLock);
  return FItems.emplace_back();
}

void TOperationCommandList::Clear() {
  std::lock_guard lock(FLock);
  FItems.clear();
}

int TOperationCommandList::Count() const {
  std::lock_guard lock(FLock);
  return static_cast<int>(FItems.size());
}

TOperationCommandItem& TOperationCommandList::GetItem(int Index) {
  std::lock_guard lock(FLock);
  // An Index out of range makes at() throw std::out_of_range; a negative Index turns into a huge
  // size_t and throws too.
  return FItems.at(static_cast<std::size_t>(Index));
}

const TOperationCommandItem& TOperationCommandList::GetItem(int Index) const {
  std::lock_guard lock(FLock);
  return FItems.at(static_cast<std::size_t>(Index));
}
