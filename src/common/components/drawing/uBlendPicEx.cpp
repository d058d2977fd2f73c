#include "common/components/drawing/uBlendPicEx.h"

#include <algorithm>

QImage TBlendPicEx::Blend(const QImage& Media, const QImage& Background, int BlendVal) {
  if (Media.isNull() || Background.isNull() || Media.size() != Background.size()) return {};
  const int b = std::clamp(BlendVal, 0, 10);
  const QImage media = Media.convertToFormat(QImage::Format_RGB32);
  const QImage back = Background.convertToFormat(QImage::Format_RGB32);
  QImage result(media.size(), QImage::Format_RGB32);
  for (int y = 0; y < result.height(); ++y) {
    const auto* m = reinterpret_cast<const QRgb*>(media.constScanLine(y));
    const auto* g = reinterpret_cast<const QRgb*>(back.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      auto mix = [b](int front, int behind) { return (front * (10 - b) + behind * b + 5) / 10; };
      out[x] = qRgb(mix(qRed(m[x]), qRed(g[x])), mix(qGreen(m[x]), qGreen(g[x])),
                    mix(qBlue(m[x]), qBlue(g[x])));
    }
  }
  return result;
}
