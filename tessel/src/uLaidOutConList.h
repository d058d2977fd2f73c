#pragma once

#include "uLaidOutCon.h"

#include <memory>
#include <vector>

namespace tessel {

// The bound controls' records in binding order; owns them.
class TLaidOutConList {
 public:
  TLaidOutCon* Add();
  void Remove(TLaidOutCon* aLaidOutCon);
  void Clear() { FItems.clear(); }
  bool Contains(const TLaidOutCon* aLaidOutCon) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  TLaidOutCon* Item(int i) const { return FItems[static_cast<size_t>(i)].get(); }

 private:
  std::vector<std::unique_ptr<TLaidOutCon>> FItems;
};

}  // namespace tessel
