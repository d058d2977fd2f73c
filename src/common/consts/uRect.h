#pragma once

#include <QRect>

// A rectangle as the layout code computes it: left, top, right, bottom, with
// right and bottom lying just outside the rectangle, so Right - Left is the
// width and Bottom - Top the height. QRect's right()/bottom() are inclusive
// (one less), which is why the sizes are never taken from a QRect's corners:
// convert with ToQRect/FromQRect at the boundary to Qt instead.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

  QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
  static TRect FromQRect(const QRect& r) {
    return TRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
  }

  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
