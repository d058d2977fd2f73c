#pragma once

#include <QImage>

#include "common/components/picshow/uPicShowEffectTable.h"

// The reveals that visit a grid of cells in an order: random blocks and
// lines, dissolves, spirals and snakes. Random orders come from a generator
// seeded with the style number, so a style draws the same frames every time.
class TPicShowCells {
 public:
  // From and To are Format_RGB32 of one size; T is the course, 0 to 1.
  static QImage Render(int Style, const TPicShowEffectRow& Effect, const QImage& From,
                       const QImage& To, double T);
};
