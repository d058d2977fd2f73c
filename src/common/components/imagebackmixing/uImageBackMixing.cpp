/*
 * Gives the keying core its own RGB32 copies of the source and the background, and points the base
 * pointers at them, so the mix leaves its result in FDestImage.
 */
#include "common/components/imagebackmixing/uImageBackMixing.h"

TImageBackMixing::TImageBackMixing() {
  // The base mix reads only through SourceImage and writes only through DestImage, so these must
  // point at the copies that the Load methods fill.
  SourceImage = &FSourceImage;
  DestImage = &FDestImage;
}

void TImageBackMixing::LoadSourceImage(const QImage& Bitmap) {
  FSourceImage = Bitmap.convertToFormat(QImage::Format_RGB32);
  FSourceImage.detach();
}

void TImageBackMixing::LoadDestBackImage(const QImage& Bitmap) {
  FDestImage = Bitmap.convertToFormat(QImage::Format_RGB32);
  // The mix writes into it: never into the caller's pixels.
  FDestImage.detach();
}

bool TImageBackMixing::MixImage(const QImage& aSourceImage, const QImage& aBackgroundImage,
                                std::int32_t aSourceImage_BackColor,
                                std::int32_t aSourceImage_BackColorDriftVal) {
  // The sizes are checked before anything is loaded, so a refused call leaves both held images as
  // they were.
  if (aSourceImage.isNull() || aSourceImage.size() != aBackgroundImage.size()) return false;
  LoadSourceImage(aSourceImage);
  LoadDestBackImage(aBackgroundImage);
  SourceImage_BackColor = aSourceImage_BackColor;
  SourceImage_BackColorDriftVal = aSourceImage_BackColorDriftVal;
  return DoMixImage();
}
