/*
 * Computes, with plain integer arithmetic and no widgets, where the eight resize handles sit
 * around a control, what a handle drag or an Alt+arrow step makes of its bounds, where a range
 * style puts it inside its container, and the rectangle a rubber band spans. Every method is
 * static and reads only its arguments. Rectangles are converted to left, top, right and bottom
 * edges, worked on, and turned back into QRects through FromLTRB.
 */
#include "uLayoutGeometry.h"

#include <algorithm>

namespace tessel {

QPoint TLayoutGeometry::DragPointPos(TDragPointKind kind, const QRect& bounds) {
  const int w = csDragPointSize;
  const int L = bounds.x(), T = bounds.y(), R = Right(bounds), B = Bottom(bounds);
  // Integer division truncates toward zero, as the middle handles need.
  const int midX = (L + R) / 2 - w / 2;
  const int midY = (T + B) / 2 - w / 2;
  switch (kind) {
    case TDragPointKind::TopLeft:
      // Corner handles lie wholly outside the control: this one ends exactly at (L, T), and the
      // right and bottom handles start at R or B.
      return {L - w, T - w};
    case TDragPointKind::BottomLeft:
      return {L - w, B};
    case TDragPointKind::TopRight:
      return {R, T - w};
    case TDragPointKind::BottomRight:
      return {R, B};
    case TDragPointKind::LeftMiddle:
      return {L - w, midY};
    case TDragPointKind::TopMiddle:
      return {midX, T - w};
    case TDragPointKind::RightMiddle:
      return {R, midY};
    case TDragPointKind::BottomMiddle:
      return {midX, B};
  }
  // Only reached for a value outside the eight kinds; it gives the control's own top-left.
  return {L, T};
}

QRect TLayoutGeometry::ResizedBounds(const QRect& bounds, TDragPointKind kind, int dx, int dy) {
  const int L = bounds.x(), T = bounds.y(), R = Right(bounds), B = Bottom(bounds);
  // (movedX, fixedX) and (movedY, fixedY): the dragged edges and their partners.
  int movedX = L, fixedX = R, movedY = T, fixedY = B;
  switch (kind) {
    case TDragPointKind::TopLeft:
      movedX = L + dx;
      movedY = T + dy;
      break;
    case TDragPointKind::BottomLeft:
      movedX = L + dx;
      movedY = B + dy;
      fixedY = T;
      break;
    case TDragPointKind::TopRight:
      movedX = R + dx;
      fixedX = L;
      movedY = T + dy;
      break;
    case TDragPointKind::BottomRight:
      movedX = R + dx;
      fixedX = L;
      movedY = B + dy;
      fixedY = T;
      break;
    case TDragPointKind::LeftMiddle:
      movedX = L + dx;
      break;
    case TDragPointKind::RightMiddle:
      movedX = R + dx;
      fixedX = L;
      break;
    case TDragPointKind::TopMiddle:
      movedY = T + dy;
      break;
    case TDragPointKind::BottomMiddle:
      movedY = B + dy;
      fixedY = T;
      break;
  }
  // Example: BottomRight on (0, 0, 10, 10) with dx = -10 gives movedX = 0 = fixedX, so an empty
  // rectangle comes back rather than a zero-width one.
  if (movedX == fixedX || movedY == fixedY) return QRect();
  // Example of a flip: TopLeft on (0, 0, 10, 10) with dx = 15 gives movedX = 15 and fixedX = 10,
  // so the result runs from 10 to 15 with a width of 5.
  return FromLTRB(std::min(movedX, fixedX), std::min(movedY, fixedY), std::max(movedX, fixedX),
                  std::max(movedY, fixedY));
}

QRect TLayoutGeometry::KeyResizedBounds(const QRect& bounds, TKeyResize how) {
  const int L = bounds.x(), T = bounds.y();
  int R = Right(bounds), B = Bottom(bounds);
  switch (how) {
    case TKeyResize::ShrinkWidth:
      // R - 1 >= L keeps the width from going negative, and R - 1 >= 0 keeps the right edge at 0
      // or beyond. Example: x = 0 and width 0 give R = 0, so nothing changes.
      if (R - 1 >= 0 && R - 1 >= L) --R;
      break;
    case TKeyResize::GrowWidth:
      // Growing has no upper limit.
      ++R;
      break;
    case TKeyResize::ShrinkHeight:
      if (B - 1 >= 0 && B - 1 >= T) --B;
      break;
    case TKeyResize::GrowHeight:
      ++B;
      break;
  }
  return FromLTRB(L, T, R, B);
}

QRect TLayoutGeometry::AlignedBounds(int RangeStyle, const QRect& bounds, const QSize& container,
                                     bool FullScreenAllowed) {
  const int W = container.width(), H = container.height();
  const int w = bounds.width(), h = bounds.height();
  // trunc(W / 2 - w / 2) with exact halves: C++ division truncates toward zero.
  const int centreLeft = (W - w) / 2;
  const int centreTop = (H - h) / 2;
  QRect r = bounds;
  switch (RangeStyle) {
    case 0:
      r.moveTo(centreLeft, centreTop);
      break;
    case 1:
      // When full screen is not allowed, style 1 leaves the bounds exactly as they were.
      if (FullScreenAllowed) r = QRect(0, 0, W, H);
      break;
    case 2:
      r.moveLeft(0);
      break;
    case 3:
      r.moveLeft(centreLeft);
      break;
    case 4:
      r.moveLeft(W - w);
      break;
    case 5:
      r.moveTop(0);
      break;
    case 6:
      r.moveTop(centreTop);
      break;
    case 7:
      r.moveTop(H - h);
      break;
    default:
      break;
  }
  return r;
}

QRect TLayoutGeometry::NormalisedRect(const QPoint& a, const QPoint& b) {
  // Uses the same empty rule as ResizedBounds, so a band that is level in either direction selects
  // nothing.
  if (a.x() == b.x() || a.y() == b.y()) return QRect();
  return FromLTRB(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                  std::max(a.y(), b.y()));
}

}  // namespace tessel
