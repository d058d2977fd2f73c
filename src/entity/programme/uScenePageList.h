/*
 * Holds the programme's pages behind one critical section. Each add, insert, delete, clear and
 * lookup here takes that section, and CreateItem gives every new page the manager passed to the
 * constructor. The lock is mutable so that const lookups such as IndexOf can take it, and Lock()
 * lets callers hold it across a whole walk.
 */
#pragma once

#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/programme/uScenePage.h"

// The pages of the programme in the order of the project file.
class TScenePageList : public TPersistentCollectionOf<TScenePage> {
 public:
  explicit TScenePageList(TScenePageManager* aManager) : FManager(aManager) {}

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(FLock);
  }

  TScenePage& Add() override {
    auto guard = Lock();
    return TPersistentCollectionOf::Add();
  }
  void Clear() override {
    auto guard = Lock();
    TPersistentCollectionOf::Clear();
  }
  void Delete(int Index) {
    auto guard = Lock();
    TPersistentCollectionOf::Delete(Index);
  }
  TScenePage& Insert(int Index) {
    auto guard = Lock();
    return TPersistentCollectionOf::Insert(Index);
  }
  int IndexOf(const TScenePage* aPage) const {
    auto guard = Lock();
    for (int i = 0; i < Count(); ++i)
      if (&Item(i) == aPage) return i;
    return -1;
  }
  // nullptr outside the list.
  TScenePage* Find(int Index) {
    auto guard = Lock();
    return Index >= 0 && Index < Count() ? &Item(Index) : nullptr;
  }

 protected:
  // Each page this collection creates is built against the manager given to the constructor.
  std::unique_ptr<TScenePage> CreateItem() override {
    return std::make_unique<TScenePage>(FManager);
  }

 private:
  TScenePageManager* FManager;
  mutable TCriticalSection_ FLock;
};
