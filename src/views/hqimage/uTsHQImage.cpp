/*
 * Adds a colour key and an opacity to the picture drawing. The blend value is clamped to 0 to 10
 * and sets the painter's opacity. With transparency on, the prepared picture is redrawn with every
 * pixel of its top-left colour made fully transparent.
 */
#include "views/hqimage/uTsHQImage.h"

#include <QPainter>
#include <algorithm>

void TTsHQImage::SetTransparent(bool aIsTransparent) {
  FIsTransparent = aIsTransparent;
  update();
}

void TTsHQImage::SetBlendVal(std::int32_t aBlendVal) {
  FBlendVal = std::clamp(aBlendVal, 0, 10);
  update();
}

QImage TTsHQImage::KeyedPicture(const QImage& Prepared) {
  if (Prepared.isNull()) return {};
  QImage keyed = Prepared.convertToFormat(QImage::Format_ARGB32);
  // Alpha is forced to opaque on both sides of the comparison, so only the RGB channels decide; a
  // matching pixel becomes 0, which is transparent black.
  const QRgb key = keyed.pixel(0, 0) | 0xFF000000u;
  for (int y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x)
      if ((line[x] | 0xFF000000u) == key) line[x] = 0;
  }
  return keyed;
}

void TTsHQImage::PaintPicture(QPainter& Painter, const QImage& Prepared) {
  // BlendVal 0 shows the picture alone, 10 only what lies beneath.
  Painter.setOpacity((10 - FBlendVal) / 10.0);
  // The keyed copy is rebuilt on every paint rather than cached.
  Painter.drawImage(0, 0, FIsTransparent ? KeyedPicture(Prepared) : Prepared);
}
