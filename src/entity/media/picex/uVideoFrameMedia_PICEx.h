#pragma once

#include <QImage>

#include "entity/designed/uVideoFrameMedia.h"

// The slideshow's part of one output frame: the current picture, or the
// frame of the running transition at the moment the frame was sampled. The
// transition itself is drawn here, on a render thread, never while the
// page is locked for sampling.
class TVideoFrameMedia_PICEx : public TVideoFrameMedia {
 public:
  TVideoFrameMedia_PICEx() : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia_PICEx")) {}

  void Render(QImage& VideoDCBMP) override;

  // The picture the media shows when no transition runs (MeadiaBMP), and
  // while one runs: where it comes from, its style and how far it is (0 to
  // 100; 100 or more: none runs).
  QImage FromBMP;
  int Style = 0;
  double Progress = 100;
};
