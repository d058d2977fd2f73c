#pragma once

#include "uDrawDashDotRect.h"
#include "uOutlineOverlay.h"

#include <QList>
#include <QPointer>

namespace tessel {

// Keeps the set of outlines on screen (drawing one that is there removes it)
// and shows them on an overlay over the drag's window from BeginDraw to
// EndDraw.
class TDrawDashDotRect_DrawFocusRect : public TDrawDashDotRect {
 public:
  TDrawDashDotRect_DrawFocusRect() = default;
  ~TDrawDashDotRect_DrawFocusRect() override;
  TDrawDashDotRect_DrawFocusRect(const TDrawDashDotRect_DrawFocusRect&) = delete;
  TDrawDashDotRect_DrawFocusRect& operator=(const TDrawDashDotRect_DrawFocusRect&) = delete;

  void BeginDraw(QWidget* aSurfaceOwner) override;
  void DrawRect(const QRect& aScreenRect) override;
  void EndDraw() override;

  bool IsDrawing() const { return FDrawing; }
  // The outlines now on screen, screen coordinates.
  const QList<QRect>& DrawnRects() const { return FRects; }
  TOutlineOverlay* Overlay() const { return FOverlay; }

 private:
  void UpdateOverlay();

  bool FDrawing = false;
  QList<QRect> FRects;
  QPointer<TOutlineOverlay> FOverlay;
};

}  // namespace tessel
