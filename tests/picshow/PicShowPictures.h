#pragma once

#include <QImage>
#include <QString>

#include "common/components/picshow/uPicShowEffects.h"

// Small pictures with a different colour at every pixel, and From and To
// different from each other everywhere, so any misplaced pixel shows.
inline QImage StartPicture(int Width = 32, int Height = 32) {
  QImage image(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) image.setPixel(x, y, qRgb(x * 8 % 256, y * 8 % 256, 200));
  return image;
}

inline QImage TargetPicture(int Width = 32, int Height = 32) {
  QImage image(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      image.setPixel(x, y,
                     qRgb((x * 37 + y * 11) % 256, (x * y * 7 + y * 3) % 256, 40 + (x + y) % 16));
  return image;
}

inline QImage Plain(int Width, int Height, QRgb Colour) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Colour);
  return image;
}

inline QString StyleLabel(int Style) {
  return QStringLiteral("%1 %2").arg(Style).arg(TPicShowEffects::GetEffectStyle(Style));
}
