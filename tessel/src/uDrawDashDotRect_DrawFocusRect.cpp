#include "uDrawDashDotRect_DrawFocusRect.h"

#include "uOutlineOverlay.h"

#include <QWidget>

namespace tessel {

TDrawDashDotRect_DrawFocusRect::~TDrawDashDotRect_DrawFocusRect() {
  EndDraw();
}

void TDrawDashDotRect_DrawFocusRect::BeginDraw(QWidget* aSurfaceOwner) {
  FDrawing = true;
  FRects.clear();
  if (FOverlay || !aSurfaceOwner) return;
  QWidget* window = aSurfaceOwner->window();
  FOverlay = new TOutlineOverlay(window);  // owned by the window until EndDraw
  FOverlay->raise();
  FOverlay->show();
}

void TDrawDashDotRect_DrawFocusRect::DrawRect(const QRect& aScreenRect) {
  if (aScreenRect.isEmpty()) return;
  const qsizetype at = FRects.indexOf(aScreenRect);
  if (at >= 0)
    FRects.removeAt(at);
  else
    FRects.append(aScreenRect);
  UpdateOverlay();
}

void TDrawDashDotRect_DrawFocusRect::EndDraw() {
  FDrawing = false;
  FRects.clear();
  // Deleted now rather than later: the library may be unloaded before a
  // deferred delete would run.
  delete FOverlay.data();
}

void TDrawDashDotRect_DrawFocusRect::UpdateOverlay() {
  if (!FOverlay) return;
  QList<QRect> local;
  local.reserve(FRects.size());
  for (const QRect& r : FRects) local.append(r.translated(-FOverlay->mapToGlobal(QPoint(0, 0))));
  FOverlay->SetOutlines(local);
}

}  // namespace tessel
