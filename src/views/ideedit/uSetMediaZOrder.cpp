/*
 * Restacks the layout library's selected controls among their Qt siblings. Each command first
 * rebuilds OrderMediaList from the library's active selection, sorted bottom-first by the
 * library's z order. It then raises or lowers each control in that order and finally restores two
 * fixed layers: the library's own widgets on top and the whiteboard at the bottom.
 */
#include "views/ideedit/uSetMediaZOrder.h"

#include <algorithm>

#include "entity/designed/uDesignedMedia.h"
#include "entity/designed/uMediaObject.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "layoutbinding/uILayOutConDLL.h"

void TSetMediaZOrder::BuildOrderMediaList() {
  OrderMediaList.clear();
  ILayOutConDLL* dll = FContext.LayOutConDLL;
  if (!dll) return;
  for (tessel::TDesignedMediaRef ref : dll->GetActiveDesignedMediaList()) {
    auto* media = static_cast<TDesignedMedia*>(ref);
    if (media && media->BindCon()) OrderMediaList.push_back(media);
  }
  // Refreshed before any GetConZOrder call below.
  dll->UpdateZOrderConsList();
  std::vector<std::pair<int, TDesignedMedia*>> keyed;
  keyed.reserve(OrderMediaList.size());
  for (TDesignedMedia* media : OrderMediaList)
    keyed.emplace_back(dll->GetConZOrder(media->BindCon()), media);
  // stable_sort keeps selection order for equal keys. For example, keys 5, 2, 5 for A, B, C give
  // B, A, C.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) OrderMediaList[i] = keyed[i].second;
}

void TSetMediaZOrder::BringToFront() {
  BuildOrderMediaList();
  if (OrderMediaList.empty()) return;
  // Raising bottom-first ends with the former topmost selected control on top; for B, A, C, the
  // control C is raised last.
  for (TDesignedMedia* media : OrderMediaList) media->BindCon()->raise();
  // The container is the lowest selected control's parent.
  KeepLibraryWidgetsOnTop(OrderMediaList.front()->BindCon()->parentWidget());
}

void TSetMediaZOrder::SendToBack() {
  BuildOrderMediaList();
  if (OrderMediaList.empty()) return;
  for (TDesignedMedia* media : OrderMediaList) media->BindCon()->lower();
  KeepWhiteBoardAtBottom(OrderMediaList.front()->BindCon()->parentWidget());
}

void TSetMediaZOrder::KeepLibraryWidgetsOnTop(QWidget* container) {
  ILayOutConDLL* dll = FContext.LayOutConDLL;
  if (!container || !dll) return;
  dll->UpdateZOrderConsList();
  std::vector<QWidget*> libraryWidgets;
  // Only direct children are checked, and top-level windows are skipped.
  for (QObject* child : container->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // The library leaves its own widgets out of the stacking order.
    if (w && !w->isWindow() && dll->GetConZOrder(w) < 0) libraryWidgets.push_back(w);
  }
  for (QWidget* w : libraryWidgets) w->raise();
}

void TSetMediaZOrder::KeepWhiteBoardAtBottom(QWidget* container) {
  TMediaObject* board =
      FContext.DesignedObject ? FContext.DesignedObject->GetMediaObject_WhiteBoard() : nullptr;
  QWidget* con = board && board->DesignedMedia ? board->DesignedMedia->BindCon() : nullptr;
  if (con && con->parentWidget() == container) con->lower();
}
