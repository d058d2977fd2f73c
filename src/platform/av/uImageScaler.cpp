/*
 * Wraps libswscale for 32-bit Qt images. Scale answers empty and same-size requests directly;
 * otherwise it allocates a Format_RGB32 target and calls ScaleInto. ScaleInto converts the source
 * to Format_RGB32 when needed, builds a one-time scaling context with flags from SwsFlags, and
 * runs it over the whole height. Both images are passed as a single packed BGRA plane, each with
 * its own line stride.
 */
#include "platform/av/uImageScaler.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include "platform/av/uAvHandles.h"

namespace {

int SwsFlags(TImageScaler::TQuality Quality) {
  // Exact rounding and full chroma keep flat colours flat, so that a scaled
  // one-colour picture stays exactly that colour.
  const int exact = SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;
  // Bicubic and any value outside the enum reach the bicubic return below.
  switch (Quality) {
    case TImageScaler::TQuality::NearestNeighbour:
      return SWS_POINT | exact;
    case TImageScaler::TQuality::Bilinear:
      return SWS_BILINEAR | exact;
    case TImageScaler::TQuality::Bicubic:
      break;
  }
  return SWS_BICUBIC | exact;
}
}  // namespace

QImage TImageScaler::Scale(const QImage& Source, int Width, int Height, TQuality Quality) {
  if (Source.isNull() || Width <= 0 || Height <= 0) return {};
  // A same-size request needs no resampling: a Format_RGB32 source is returned as it is, and any
  // other format is only converted.
  if (Source.width() == Width && Source.height() == Height)
    return Source.format() == QImage::Format_RGB32 ? Source
                                                   : Source.convertToFormat(QImage::Format_RGB32);
  QImage target(Width, Height, QImage::Format_RGB32);
  // A null target means the image could not be allocated, e.g. for a very large size.
  if (target.isNull() || !ScaleInto(Source, target, Quality)) return {};
  return target;
}

bool TImageScaler::ScaleInto(const QImage& Source, QImage& Target, TQuality Quality) {
  if (Source.isNull() || Target.isNull() || Target.format() != QImage::Format_RGB32) return false;
  const QImage source = Source.format() == QImage::Format_RGB32
                            ? Source
                            : Source.convertToFormat(QImage::Format_RGB32);
  // Format_RGB32 lies in memory as B, G, R, 0xFF on the machines we build for.
  TSwsContextPtr context(sws_getContext(source.width(), source.height(), AV_PIX_FMT_BGRA,
                                        Target.width(), Target.height(), AV_PIX_FMT_BGRA,
                                        SwsFlags(Quality), nullptr, nullptr, nullptr));
  // The context is null when libswscale rejects the sizes or formats.
  if (!context) return false;
  // The packed format uses only plane 0; the other entries stay null and zero.
  const uint8_t* srcData[4] = {source.constBits(), nullptr, nullptr, nullptr};
  const int srcStride[4] = {static_cast<int>(source.bytesPerLine()), 0, 0, 0};
  uint8_t* dstData[4] = {Target.bits(), nullptr, nullptr, nullptr};
  const int dstStride[4] = {static_cast<int>(Target.bytesPerLine()), 0, 0, 0};
  // The slice starts at row 0 and covers every source row, so the whole target is written in one
  // call.
  sws_scale(context.get(), srcData, srcStride, 0, source.height(), dstData, dstStride);
  return true;
}
