#pragma once

#include "common/components/imagebackmixing/uImageBackMixingBasic.h"

// The keying core with images of its own: MixImage copies the source and
// the background in and leaves the composite in DestImage.
class TImageBackMixing : public TImageBackMixingBasic {
 public:
  TImageBackMixing();

  void LoadSourceImage(const QImage& Bitmap);
  void LoadDestBackImage(const QImage& Bitmap);
  // Only when source and background agree in size; otherwise DestImage keeps
  // what it held and the answer is false.
  bool MixImage(const QImage& aSourceImage, const QImage& aBackgroundImage,
                std::int32_t aSourceImage_BackColor, std::int32_t aSourceImage_BackColorDriftVal);

  QImage FSourceImage;
  QImage FDestImage;
};
