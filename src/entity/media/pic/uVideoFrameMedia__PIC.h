#pragma once

#include "entity/designed/uVideoFrameMedia.h"

// The picture's snapshot: the prepared picture, keyed by its top-left
// pixel and blended with what the frame holds beneath it when asked.
class TVideoFrameMedia__PIC : public TVideoFrameMedia {
 public:
  TVideoFrameMedia__PIC() : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia__PIC")) {}
  void Render(QImage& VideoDCBMP) override;
};
