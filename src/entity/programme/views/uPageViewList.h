#pragma once

#include <QString>

#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/programme/views/uPageViewItem.h"

// The views of one page, in file order.
class TPageViewList : public TPersistentCollectionOf<TPageViewItem> {
 public:
  TPageViewList(TScenePage* aScenePage, TPageView* aPageView)
      : ScenePage(aScenePage), PageView(aPageView) {}

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(FLock);
  }

  TScenePage* const ScenePage;
  TPageView* const PageView;

  TPageViewItem& Add() override;
  TPageViewItem& Insert(int Index);
  void Clear() override;
  void DeleteItem(const TPageViewItem* aItem);
  int IndexOf(const TPageViewItem* aItem) const;

  // Whether a view has exactly this name.
  bool IfExistViewName(const QString& aViewName) const;
  // The first view with exactly this name, or nullptr.
  TPageViewItem* FindPageViewItem(const QString& aViewName);
  // The generated name of view number Index: "视图" + Index.
  static QString GetViewName(int Index);

 protected:
  std::unique_ptr<TPageViewItem> CreateItem() override {
    return std::make_unique<TPageViewItem>(this);
  }

 private:
  mutable TCriticalSection_ FLock;
};
