#pragma once

#include <QImage>
#include <cstdint>

#include "common/components/imagebackmixing/uImageBackMixing.h"
#include "entity/designed/uVideoFrameMedia.h"

// The camera's snapshot: the camera picture as sampled (the device's size),
// scaled to the media on the render thread and, with the virtual background
// on, keyed onto the background picture or onto what the frame holds
// beneath the media.
class TVideoFrameMedia_Camera : public TVideoFrameMedia {
 public:
  TVideoFrameMedia_Camera() : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia_Camera")) {}
  void Render(QImage& VideoDCBMP) override;
  // The picture to draw at MediaRect: MeadiaBMP at the media's size, keyed
  // when asked and possible; null when there is nothing to draw.
  QImage ProcessMediaBMP(const QImage& VideoDCBMP);

  TImageBackMixing ImageBackMixing;
  QImage BackgroundImage;  // background-image mode: the prepared picture
  std::int32_t SourceImage_BackColor = 0xFF0000;
  std::int32_t SourceImage_BackColorDriftVal = 80;
  bool IsBackgroundTransparence = false;
  bool EnableVirtualBackground = false;
};
