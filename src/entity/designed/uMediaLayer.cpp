/*
 * Builds a page's media in stacking order, then the clip-filtered draw list from that order.
 * DrawMedias is given OrderMediaList at construction, which is why GetDrawMediaList refreshes that
 * vector before the clip pass.
 */
#include "entity/designed/uMediaLayer.h"

#include <algorithm>

#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uIMediaPage.h"
#include "entity/designed/uMediaObject.h"

const std::vector<TMediaObject*>& TMediaLayer::GetOrderMediaList() {
  OrderMediaList.clear();
  IMediaPage* page = DesignedObjectList->MediaPage;
  std::vector<std::pair<int, TMediaObject*>> ordered;
  for (int i = 0; i < DesignedObjectList->Count(); ++i) {
    TMediaObject* media = DesignedObjectList->Item(i).MediaObject.get();
    TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr;
    if (!designed) continue;
    // A media without a place (no bound control) is left out of the order.
    const std::optional<int> zOrder = designed->StackingOrder(
        [page](const QWidget* Con) { return page ? page->GetConZOrder(Con) : 0; });
    if (!zOrder) continue;
    ordered.emplace_back(*zOrder, media);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The whiteboard is pushed before the sorted media, so it always comes first, at the bottom of
  // the stack.
  if (TMediaObject* board = page ? page->WhiteBoard() : nullptr) OrderMediaList.push_back(board);
  for (const auto& entry : ordered) OrderMediaList.push_back(entry.second);
  return OrderMediaList;
}

const std::vector<TMediaObject*>& TMediaLayer::GetDrawMediaList() {
  GetOrderMediaList();
  DrawMedias.CipeFilterMedias();
  return DrawMedias.DrawMediasList;
}
