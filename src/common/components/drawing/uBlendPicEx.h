#pragma once

#include <QImage>

// Blends a media over what lies beneath it: BlendVal 0 shows the media
// alone, 10 shows only the background, each step in between a tenth more of
// the background. Both images must have the same size; the result is a new
// Format_RGB32 image (null when the sizes differ or an image is null).
class TBlendPicEx {
 public:
  static QImage Blend(const QImage& Media, const QImage& Background, int BlendVal);
};
