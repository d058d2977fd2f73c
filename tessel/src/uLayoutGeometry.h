#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessel {

// The eight resize handles of a selected control, in the order they are
// created and stored.
enum class TDragPointKind {
  TopLeft,
  BottomLeft,
  TopRight,
  BottomRight,
  LeftMiddle,
  TopMiddle,
  RightMiddle,
  BottomMiddle
};
inline constexpr int csDragPointCount = 8;
inline constexpr int csDragPointSize = 8;

// Alt+Left, Alt+Right, Alt+Up, Alt+Down.
enum class TKeyResize { ShrinkWidth, GrowWidth, ShrinkHeight, GrowHeight };

// The arithmetic of handles, resizing, key resizing, alignment and the rubber
// band, free of widgets so every rule can be checked by a table. Rectangles
// are (x, y, width, height) QRects whose right and bottom are x + width and
// y + height, the edges the layout works with.
class TLayoutGeometry {
 public:
  static QRect FromLTRB(int Left, int Top, int Right, int Bottom) {
    return QRect(Left, Top, Right - Left, Bottom - Top);
  }
  static int Right(const QRect& r) { return r.x() + r.width(); }
  static int Bottom(const QRect& r) { return r.y() + r.height(); }

  static bool IsCorner(TDragPointKind kind) {
    return static_cast<int>(kind) <= static_cast<int>(TDragPointKind::BottomRight);
  }

  // Top-left corner of a handle around bounds; the handles sit just outside.
  static QPoint DragPointPos(TDragPointKind kind, const QRect& bounds);

  // The rectangle a handle drag by (dx, dy) makes of bounds, normalised, so
  // an edge dragged past its opposite edge flips the control. A moved value
  // ending on its fixed partner gives the empty QRect().
  static QRect ResizedBounds(const QRect& bounds, TDragPointKind kind, int dx, int dy);

  // One Alt+arrow step. Shrinking stops at zero width or height and never
  // takes the right or bottom edge below 0.
  static QRect KeyResizedBounds(const QRect& bounds, TKeyResize how);

  // The bounds RangeStyle 0..7 gives a control inside a container of the
  // given size; full screen (1) applies only when allowed; any other style
  // keeps the bounds.
  static QRect AlignedBounds(int RangeStyle, const QRect& bounds, const QSize& container,
                             bool FullScreenAllowed);

  // The rectangle between two points; empty when they share an x or a y.
  static QRect NormalisedRect(const QPoint& a, const QPoint& b);
};

}  // namespace tessel
