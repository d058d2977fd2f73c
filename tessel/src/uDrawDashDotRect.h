#pragma once

#include <QRect>

class QWidget;

namespace tessel {

// Draws the dotted outlines of a drag. Drawing a rectangle a second time
// erases it, so a step erases the old outlines by drawing them again.
class TDrawDashDotRect {
 public:
  virtual ~TDrawDashDotRect() = default;
  // aSurfaceOwner: a widget in the window the drag happens in.
  virtual void BeginDraw(QWidget* aSurfaceOwner) = 0;
  // Screen coordinates; an empty rectangle draws nothing.
  virtual void DrawRect(const QRect& aScreenRect) = 0;
  virtual void EndDraw() = 0;
};

}  // namespace tessel
