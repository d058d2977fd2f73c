#include "common/components/imagebackmixing/uImageBackMixingBasic.h"

#include <cstdlib>

#include "common/components/drawing/uColorRef.h"

namespace {
// Bytes per pixel of the layouts whose bytes run blue, green, red like a
// device-independent bitmap; 0 for any other.
int BgrBytesPerPixel(QImage::Format Format) {
  switch (Format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return 4;
    case QImage::Format_BGR888:
      return 3;
    default:
      return 0;
  }
}
}  // namespace

bool TImageBackMixingBasic::DoMixImage() {
  if (!SourceImage || !DestImage || SourceImage->isNull() || DestImage->isNull()) return false;
  const int bytes = BgrBytesPerPixel(SourceImage->format());
  // A background of another size or depth would be read and written out of
  // step with the source.
  if (bytes == 0 || BgrBytesPerPixel(DestImage->format()) != bytes ||
      SourceImage->size() != DestImage->size())
    return false;
  const auto key = static_cast<std::uint32_t>(TColorRef::Resolve(SourceImage_BackColor));
  const int keyR = key & 0xFF, keyG = (key >> 8) & 0xFF, keyB = (key >> 16) & 0xFF;
  const int drift = SourceImage_BackColorDriftVal;
  const int width = SourceImage->width();
  for (int y = 0; y < SourceImage->height(); ++y) {
    const uchar* source = SourceImage->constScanLine(y);
    uchar* dest = nullptr;  // fetched at the row's first foreground pixel
    for (int x = 0; x < width; ++x) {
      const uchar* pixel = source + x * bytes;
      const bool foreground = std::abs(pixel[0] - keyB) > drift ||
                              std::abs(pixel[1] - keyG) > drift ||
                              std::abs(pixel[2] - keyR) > drift;
      if (!foreground) continue;
      if (!dest) dest = DestImage->scanLine(y);
      uchar* target = dest + x * bytes;
      target[0] = pixel[0];
      target[1] = pixel[1];
      target[2] = pixel[2];
    }
  }
  return true;
}
