#pragma once

#include "uActiveCon.h"
#include "uActiveConDashDotRectList.h"

#include <tessel/TesselHost.h>

#include <memory>
#include <vector>

namespace tessel {

// The selection in selection order, the outlines of a drag-move and the
// designed-media list handed to the host.
class TActiveConList {
 public:
  // Selects a bound control (nothing when it already is); its handles are
  // live unless the view is locked or the control may not be zoomed.
  void Select(TBindConProperty& aBinding, bool ViewLocked,
              const TActiveCon::TDragPointMouseDown& aOnDragPointMouseDown);
  void Deselect(TBindConProperty& aBinding);
  void Clear();
  // Fewer than two selected: live handles where allowed; more: grey corners.
  void UpdateHandleDisplay(bool ViewLocked);

  int Count() const { return static_cast<int>(FItems.size()); }
  TActiveCon* Item(int i) const { return FItems[static_cast<size_t>(i)].get(); }

  TDesignedMediaList DesignedMediaValues() const;
  // Rebuilds the list the host reads through GetActiveDesignedMediaList.
  const TDesignedMediaList& RebuildDesignedMediaList();
  const TDesignedMediaList& DesignedMediaList() const { return FDesignedMediaList; }

  TActiveConDashDotRectList& ActiveConDashDotRectList() { return FActiveConDashDotRectList; }

 private:
  std::vector<std::unique_ptr<TActiveCon>> FItems;
  TActiveConDashDotRectList FActiveConDashDotRectList;
  TDesignedMediaList FDesignedMediaList;
};

}  // namespace tessel
