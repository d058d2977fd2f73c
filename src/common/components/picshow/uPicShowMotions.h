#pragma once

#include <QImage>

#include "common/components/picshow/uPicShowEffectTable.h"

// The transitions that move or scale whole pictures: push, slide in and out,
// split, zoom, stretch, squeeze and interlaced bands.
class TPicShowMotions {
 public:
  // From and To are Format_RGB32 of one size; T is the course, 0 to 1.
  static QImage Render(const TPicShowEffectRow& Effect, const QImage& From, const QImage& To,
                       double T);
};
