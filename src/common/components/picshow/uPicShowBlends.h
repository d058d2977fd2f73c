#pragma once

#include <QImage>

#include "common/components/picshow/uPicShowEffectTable.h"

// The transitions that change every pixel at once: fades and mosaics.
class TPicShowBlends {
 public:
  // From and To are Format_RGB32 of one size; T is the course, 0 to 1.
  static QImage Render(const TPicShowEffectRow& Effect, const QImage& From, const QImage& To,
                       double T);
};
