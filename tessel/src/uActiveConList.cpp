/*
 * Keeps the selection as owned records in selection order and keeps each binding's ActiveCon
 * pointer in step with it: set on Select, and cleared before the record is destroyed on Deselect
 * and Clear.
 */
#include "uActiveConList.h"

#include "uLaidOutCon.h"

#include <algorithm>

namespace tessel {

void TActiveConList::Select(TBindConProperty& aBinding, bool ViewLocked,
                            const TActiveCon::TDragPointMouseDown& aOnDragPointMouseDown) {
  if (aBinding.ActiveCon) return;
  FItems.push_back(std::make_unique<TActiveCon>(aBinding, aOnDragPointMouseDown));
  TActiveCon* activeCon = FItems.back().get();
  aBinding.ActiveCon = activeCon;
  // A new record starts live; a locked view or a fixed-size control greys it.
  activeCon->Activate(ViewLocked);
  // The new record starts live, so Activate above returns at once; this call is what greys it.
  if (ViewLocked || !aBinding.LaidOutCon->EnabledZoom) activeCon->Deactivate();
}

void TActiveConList::Deselect(TBindConProperty& aBinding) {
  TActiveCon* activeCon = aBinding.ActiveCon;
  if (!activeCon) return;
  aBinding.ActiveCon = nullptr;
  std::erase_if(FItems, [&](const auto& item) { return item.get() == activeCon; });
}

void TActiveConList::Clear() {
  for (const auto& item : FItems) item->BindConProperty().ActiveCon = nullptr;
  FItems.clear();
}

void TActiveConList::UpdateHandleDisplay(bool ViewLocked) {
  // True for zero or one item: a single selected control gets live handles, while with two or more
  // every record is greyed.
  const bool single = FItems.size() < 2;
  for (const auto& item : FItems) {
    if (single)
      item->Activate(ViewLocked);
    else
      item->Deactivate();
  }
}

TDesignedMediaList TActiveConList::DesignedMediaValues() const {
  TDesignedMediaList list;
  list.reserve(FItems.size());
  for (const auto& item : FItems) list.push_back(item->BindConProperty().DesignedMedia);
  return list;
}

const TDesignedMediaList& TActiveConList::RebuildDesignedMediaList() {
  // Replaces the stored list, so a reference from an earlier call now sees the new contents.
  FDesignedMediaList = DesignedMediaValues();
  return FDesignedMediaList;
}

}  // namespace tessel
