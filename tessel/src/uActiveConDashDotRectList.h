#pragma once

#include "uDrawDashDotRect.h"

#include <QList>
#include <QRect>

namespace tessel {

// The outlines of the selection while it is dragged, screen coordinates.
class TActiveConDashDotRectList {
 public:
  void Clear() { FRects.clear(); }
  void Add(const QRect& aScreenRect) { FRects.append(aScreenRect); }
  const QList<QRect>& Rects() const { return FRects; }
  // Drawing the list twice erases it.
  void DrawAll(TDrawDashDotRect& aDrawer) const {
    for (const QRect& r : FRects) aDrawer.DrawRect(r);
  }

 private:
  QList<QRect> FRects;
};

}  // namespace tessel
