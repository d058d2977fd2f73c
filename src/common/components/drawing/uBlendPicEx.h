#pragma once

#include <QImage>

// Blends a media over what lies beneath it. Each of the blue, green and red
// bytes becomes (media × (100 − Percent) + background × Percent) ÷ 100 in
// exact integer arithmetic, truncated: Percent 0 keeps the media, 100 gives
// the background, and blending a picture with itself leaves it unchanged.
class TBlendPicEx {
 public:
  // BlendVal 0 (the media alone) to 10 (the background alone), a tenth more
  // of the background per step. The result is a new Format_RGB32 image, null
  // when an image is null or the sizes differ.
  static QImage Blend(const QImage& Media, const QImage& Background, int BlendVal);
  // The same by percent, 0 to 100 (values outside are clamped).
  static QImage Blend_100(const QImage& Media, const QImage& Background, int Percent);

  // Into DestBmp; false (DestBmp unchanged) when the images cannot be
  // blended, so that callers can tell a skipped blend from a done one.
  static bool BlendPic(const QImage& Bmp1, const QImage& Bmp2, QImage& DestBmp, int BlendVal);
  static bool BlendPic_100(const QImage& Bmp1, const QImage& Bmp2, QImage& DestBmp, int Percent);

  // One colour byte.
  static constexpr int Mix(int Media, int Background, int Percent) {
    return (Media * (100 - Percent) + Background * Percent) / 100;
  }
};
