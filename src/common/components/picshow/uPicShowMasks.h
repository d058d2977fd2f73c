#pragma once

#include <QImage>

#include "common/components/picshow/uPicShowEffectTable.h"

// The reveals drawn by a shape: wipes, doors, blinds, combs, checkerboards,
// irises, clock hands and fans, swirls, diagonal strips, saw-tooth and wave
// edges. Each is a moment field over the picture (see TPicShowPixels::Reveal).
class TPicShowMasks {
 public:
  // From and To are Format_RGB32 of one size; T is the course, 0 to 1.
  static QImage Render(const TPicShowEffectRow& Effect, const QImage& From, const QImage& To,
                       double T);
};
