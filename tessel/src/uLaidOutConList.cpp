/*
 * Owns each record through a unique_ptr, so the raw pointer Add returns stays valid until Remove
 * or Clear destroys that record.
 */
#include "uLaidOutConList.h"

#include <algorithm>

namespace tessel {

TLaidOutCon* TLaidOutConList::Add() {
  FItems.push_back(std::make_unique<TLaidOutCon>());
  return FItems.back().get();
}

void TLaidOutConList::Remove(TLaidOutCon* aLaidOutCon) {
  std::erase_if(FItems, [&](const auto& item) { return item.get() == aLaidOutCon; });
}

bool TLaidOutConList::Contains(const TLaidOutCon* aLaidOutCon) const {
  // A null pointer is never contained.
  return aLaidOutCon && std::any_of(FItems.begin(), FItems.end(),
                                    [&](const auto& item) { return item.get() == aLaidOutCon; });
}

}  // namespace tessel
