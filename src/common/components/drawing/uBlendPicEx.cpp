/*
 * Blends two equal-sized images pixel by pixel through Mix. The 0 to 10 entries scale to percents,
 * and the BlendPic forms wrap Blend_100 so that the destination changes only when a blend was
 * made.
 */
#include "common/components/drawing/uBlendPicEx.h"

#include <algorithm>

QImage TBlendPicEx::Blend(const QImage& Media, const QImage& Background, int BlendVal) {
  // Example: BlendVal 7 becomes 70, while 12 is clamped to 10 and so becomes 100.
  return Blend_100(Media, Background, std::clamp(BlendVal, 0, 10) * 10);
}

QImage TBlendPicEx::Blend_100(const QImage& Media, const QImage& Background, int Percent) {
  if (Media.isNull() || Background.isNull() || Media.size() != Background.size()) return {};
  const int p = std::clamp(Percent, 0, 100);
  // Both images are converted to RGB32 so that each scan line is plain QRgb words; alpha is
  // dropped and qRgb makes the result opaque.
  const QImage media = Media.convertToFormat(QImage::Format_RGB32);
  const QImage back = Background.convertToFormat(QImage::Format_RGB32);
  QImage result(media.size(), QImage::Format_RGB32);
  if (result.isNull()) return {};
  for (int y = 0; y < result.height(); ++y) {
    const auto* m = reinterpret_cast<const QRgb*>(media.constScanLine(y));
    const auto* g = reinterpret_cast<const QRgb*>(back.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x)
      out[x] = qRgb(Mix(qRed(m[x]), qRed(g[x]), p), Mix(qGreen(m[x]), qGreen(g[x]), p),
                    Mix(qBlue(m[x]), qBlue(g[x]), p));
  }
  return result;
}

bool TBlendPicEx::BlendPic(const QImage& Bmp1, const QImage& Bmp2, QImage& DestBmp, int BlendVal) {
  return BlendPic_100(Bmp1, Bmp2, DestBmp, std::clamp(BlendVal, 0, 10) * 10);
}

bool TBlendPicEx::BlendPic_100(const QImage& Bmp1, const QImage& Bmp2, QImage& DestBmp,
                               int Percent) {
  QImage blended = Blend_100(Bmp1, Bmp2, Percent);
  if (blended.isNull()) return false;
  DestBmp = std::move(blended);
  return true;
}
