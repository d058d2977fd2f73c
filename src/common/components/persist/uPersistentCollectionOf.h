#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "common/components/persist/uPersistentCollection.h"

// A collection that owns items of one class. Override CreateItem when new
// items need more than their default constructor.
template <class TItem>
class TPersistentCollectionOf : public TPersistentCollection {
  static_assert(std::is_base_of_v<TPersistentObject, TItem>);

 public:
  int Count() const override { return static_cast<int>(FItems.size()); }
  TItem& Item(int Index) override { return *FItems.at(checkedIndex(Index)); }
  const TItem& Item(int Index) const { return *FItems.at(checkedIndex(Index)); }
  TItem& Add() override {
    FItems.push_back(CreateItem());
    return *FItems.back();
  }
  // A new item at Index (0 to Count), the later items moving one place on.
  TItem& Insert(int Index) {
    if (Index < 0 || Index > Count()) throw std::out_of_range("collection index out of range");
    auto at = FItems.insert(FItems.begin() + Index, CreateItem());
    return **at;
  }
  void Clear() override { FItems.clear(); }
  void Delete(int Index) { FItems.erase(FItems.begin() + checkedIndex(Index)); }

 protected:
  // Items without a default constructor need an override.
  virtual std::unique_ptr<TItem> CreateItem() {
    if constexpr (std::is_default_constructible_v<TItem>)
      return std::make_unique<TItem>();
    else
      throw std::logic_error("collection item class needs CreateItem");
  }

 private:
  std::size_t checkedIndex(int Index) const {
    if (Index < 0 || Index >= Count()) throw std::out_of_range("collection index out of range");
    return static_cast<std::size_t>(Index);
  }

  std::vector<std::unique_ptr<TItem>> FItems;
};
