#pragma once

#include <QImage>

// Resamples 32-bit pictures with libswscale, the scaler every per-frame path
// uses. Input of any format is taken as Format_RGB32; the result is
// Format_RGB32, or a null image for an empty source or target size.
class TImageScaler {
 public:
  enum class TQuality { NearestNeighbour, Bilinear, Bicubic };

  static QImage Scale(const QImage& Source, int Width, int Height, TQuality Quality);
  // Resamples Source into Target (Format_RGB32, any size, e.g. a pooled
  // picture); false, and Target untouched, when either is empty.
  static bool ScaleInto(const QImage& Source, QImage& Target, TQuality Quality);
};
